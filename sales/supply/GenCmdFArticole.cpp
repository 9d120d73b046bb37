// The other roads into the need: an article picked in the article search with its taken pending orders, an article
// found by code with a quantity; another unit for a need line; the accepted quantities of a proposal rounded; a
// proposal or one of its lines deleted; the colours of the supplier page's need grid; the lookups' connections.
#include "sales/supply/GenCmdF.h"
#include "sales/supply/CRestCmd.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NUmDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{
// The six quantities of a need line in the main unit follow the line's own.
void CopiiUMP(TDataSet *a)
{
    // These are straight copies with no parity applied, so they hold only for a line in its main
    // unit; RezolvaArticol sets Paritate to 1 before calling.
    for (auto [ump, camp] : {std::pair{"AcceptatUMP", "Acceptat"}, std::pair{"DinStocUMP", "DinStoc"},
                             std::pair{"DinComenziUMP", "DinComenzi"}, std::pair{"ConditionariUMP", "Conditionari"},
                             std::pair{"NecesarUMP", "Necesar"}, std::pair{"CantFinalUMP", "CantFinal"}})
        a->FieldByName(ump)->SetAsFloat(Nr(a, camp));
}

// A column the lookup does not have gives empty text instead of an exception.
String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}
} // namespace

void TGenComFurn::OnChooseArt(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = true;
    // The search runs on a clone, so the need grid keeps its row and filter. The clone's own
    // filter is taken off so that hidden need lines count as already chosen too.
    TMemTable c(nullptr);
    c.CloneCursor(*TArt, true, false);
    c.SetFiltered(false);
    if (c.Locate("CodObiect", Variant(qlonglong(Cod(DataSet, "CodObiect"))), {}))
    {
        ArataMesaj(TextModul("Ml4", "mlArticolDejaSelectat", "Articol deja selectat !"), mtInformation);
        CanChoose = false;
    }
}

// Drops the current article's order rows whose need is nought. It relies on TArt standing on that
// article, and it leaves TCom on the Primar index with the range still set.
void TGenComFurn::CurataComenziZero()
{
    TQlvDBMemTable *c = TCom.get();
    const int64_t codU = Cod(TArt.get(), "CodU");
    c->SetIndexName("Primar");
    c->SetRange({Variant(qlonglong(codU))}, {Variant(qlonglong(codU))});
    c->First();
    while (!c->Eof())
    {
        // Delete brings the next row under the cursor, so Next is called only for a row that
        // stays; calling it in both cases would skip one.
        if (gencmdf::Zero(Nr(c, "Necesar")))
            c->Delete();
        else
            c->Next();
    }
}

// Adds a manual need line for the picked article, then feeds it the pending orders marked as
// taken. The line is posted before the orders are looked at, so it stays even when there is no
// order view to read.
void TGenComFurn::AfterChooseArt(TDataSet *Ales)
{
    TERestCmd *r = ERestCmd;
    const int64_t obiect = Cod(Ales, "CodObiect");
    if (r)
        r->MakeViewNesosite(ViewNesosite, ac1->Checked(), ac2->Checked(), ac3->Checked(), ac4->Checked(),
                            ac5->Checked(), obiect, false);
    TDataSet *a = TArt.get();
    TDataSet *c = TCom.get();
    a->DisableControls();
    c->DisableControls();
    const String index = a->IndexName();
    a->SetIndexName("CodObiect");
    // The same counter numbers the lines made in RezolvaArticol, so it must be raised before each
    // append or two lines would share a CodU.
    ++CodU;
    // Runs on every way out, the early return included. The zero rows go first, while TArt is
    // still on the new line and both tables are silent; the former index comes last.
    struct Final
    {
        TGenComFurn *f;
        TDataSet *a, *c;
        String index;
        ~Final()
        {
            f->CurataComenziZero();
            a->EnableControls();
            c->EnableControls();
            a->SetIndexName(index);
        }
    } final{this, a, c, index};
    a->Append();
    a->FieldByName("CodU")->SetAsInteger(CodU);
    a->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    a->FieldByName("UM")->SetAsLargeInt(Cod(Ales, "CodUM1"));
    for (const char *f : {"Acceptat", "DinStoc", "DinComenzi", "Necesar"})
        a->FieldByName(f)->SetAsFloat(0);
    a->FieldByName("TFurnVid")->SetAsInteger(1);
    a->FieldByName("DUM")->SetAsString(TextCamp(Ales, "Den_Um1"));
    a->FieldByName("DENOBIECT")->SetAsString(TextCamp(Ales, "DENOBIECT"));
    a->FieldByName("CodExt")->SetAsString(TextCamp(Ales, "CodExtern"));
    a->FieldByName("CodInt")->SetAsString(TextCamp(Ales, "CodIntern"));
    a->FieldByName("Manual")->SetAsInteger(1);
    a->FieldByName("DenProducator")->SetAsString(TextCamp(Ales, "Producator"));
    a->Post();
    if (!r || !r->Clienti || !r->Clienti->Active() || !ViewNesosite->Active())
        return;

    TDataSet *cl = r->Clienti;
    cl->SetFiltered(false);
    String filtru;
    // Only the choices above 0 become conditions: CodClasa 7 and CodPart 12 give "CLASA = 7 AND
    // CODPRODUCATOR = 12". With none the text is empty and filtering stays off.
    for (auto [camp, conditie] : {std::pair{"CodClasa", "CLASA = "}, std::pair{"CodClasaS", "CLASASTATIST = "},
                                  std::pair{"CodClasaW", "CLASAW = "}, std::pair{"CodPart", "CODPRODUCATOR = "}})
        if (HM(camp) > 0)
            filtru += (filtru.isEmpty() ? "" : " AND ") + String(conditie) + IntToStr(HM(camp));
    cl->SetFilter(filtru);
    cl->SetFiltered(!filtru.isEmpty());
    ViewNesosite->DisableControls();
    struct Vedere
    {
        TDataSet *v, *cl;
        ~Vedere()
        {
            v->EnableControls();
            cl->SetFiltered(false);
        }
    } vedere{ViewNesosite, cl};
    for (cl->First(); !cl->Eof(); cl->Next())
    {
        // Locate also places the view on the order of this row, and the prefix, number and partner
        // passed below are read from there. An order not found, or with Preluat other than 1, is
        // passed over.
        if (!ViewNesosite->Locate("CodComanda", Variant(qlonglong(Cod(cl, "CodComanda"))), {}) ||
            Cod(ViewNesosite, "Preluat") != 1)
            continue;
        // Only the unreserved rest becomes need: 10 accepted with 4 reserved brings 6, and 4 with
        // 4 brings nothing.
        const double cant = Nr(cl, "RestAcceptat") - Nr(cl, "Rezervat");
        if (!(cant > 0))
            continue;
        AdaugaInCom(cl, TextCamp(ViewNesosite, "PrefixDoc"), Cod(ViewNesosite, "CodComanda"), Cod(cl, "CodObiect"), cant,
                    TextCamp(ViewNesosite, "Den_Part"), TextCamp(ViewNesosite, "NrDoc"), cl->FieldByName("Termen")->AsDateTime());
    }
}

// Adds Buf.Cant to the article's need line, making the line from the article's data when there is
// none. If that data cannot be found either, it returns without touching a line.
void TGenComFurn::RezolvaArticol(const TRecImportArt &Buf)
{
    TDataSet *a = TArt.get();
    const String index = a->IndexName();
    struct R
    {
        TDataSet *a;
        String index;
        ~R() { a->SetIndexName(index); }
    } r{a, index};
    a->SetIndexName("CodObiect");
    bool gasit = a->Locate("CodObiect", Variant(qlonglong(Buf.CodObiect)), {});
    if (!gasit)
    {
        TQlvDBSQLTable info(nullptr);
        info.SetConnection(Qlv32_MainSQLConnection);
        if (GetInfoDateObiect(Buf.CodObiect, &info, nullptr))
        {
            ++CodU;
            a->Append();
            a->FieldByName("CodU")->SetAsInteger(CodU);
            a->FieldByName("CodObiect")->SetAsLargeInt(Buf.CodObiect);
            a->FieldByName("UM")->SetAsLargeInt(Cod(&info, "CODUM1"));
            for (const char *f : {"Acceptat", "DinStoc", "DinComenzi", "Necesar"})
                a->FieldByName(f)->SetAsFloat(0);
            a->FieldByName("TFurnVid")->SetAsInteger(1);
            a->FieldByName("DUM")->SetAsString(TextCamp(&info, "DEN_UMSEC"));
            a->FieldByName("DENOBIECT")->SetAsString(TextCamp(&info, "DENUMIRE"));
            a->FieldByName("CodExt")->SetAsString(TextCamp(&info, "CODEXTERN"));
            for (const char *f : {"StocMin", "StocMed", "StocMax"})
                a->FieldByName(f)->SetAsFloat(Nr(&info, f));
            a->FieldByName("Den_UMSEC")->SetAsString(TextCamp(&info, "DEN_UMSEC"));
            a->FieldByName("Den_UM1")->SetAsString(TextCamp(&info, "DEN_UM11"));
            a->FieldByName("Den_UM2")->SetAsString(TextCamp(&info, "DEN_UM2"));
            a->FieldByName("UMSEC")->SetAsLargeInt(Cod(&info, "CODUM1"));
            a->FieldByName("Stoc")->SetAsFloat(GetStocNerezervat(Buf.CodObiect));
            a->FieldByName("Subunitatea")->SetAsLargeInt(g_Subunitate());
            a->FieldByName("CodInt")->SetAsString(TextCamp(&info, "CODINTERN"));
            a->FieldByName("DenProducator")->SetAsString(TextCamp(&info, "PRODUCATOR"));
            a->Post();
            gasit = true;
        }
    }
    if (!gasit)
        return;
    // After Locate or the append's Post the cursor is on the article's line, so one block serves
    // both cases. Acceptat 5 plus a Cant of 3 is 8, and with DinComenzi 2 Necesar becomes 6.
    Editeaza(a);
    a->FieldByName("Acceptat")->SetAsFloat(Nr(a, "Acceptat") + Buf.Cant);
    a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Acceptat") - Nr(a, "DinComenzi"));
    a->FieldByName("Paritate")->SetAsFloat(1);
    CopiiUMP(a);
    a->Post();
}

// Switches the need line and its supplier lines to the unit picked in DataSet, where Paritate says
// how many main units one such unit holds. Figures are worked out from the main-unit copies, not
// from those shown, so repeated switches do not pile up rounding.
void TGenComFurn::OnSelectUMSec(TDataSet *DataSet)
{
    TDataSet *a = TArt.get();
    const int32_t zec = int32_t(Cod(DataSet, "Zecimale"));
    double par = Nr(DataSet, "Paritate");
    // a unit without parity counts as the main one: nothing is divided by nought
    if (gencmdf::Zero(par))
        par = 1;
    Editeaza(a);
    a->FieldByName("UM")->SetAsLargeInt(Cod(DataSet, "CodUM1"));
    a->FieldByName("Zecimale")->SetAsInteger(zec);
    a->FieldByName("DUM")->SetAsString(TextCamp(DataSet, "Den_UM1"));
    a->FieldByName("Paritate")->SetAsFloat(par);
    // Each name here needs a twin ending in UMP. Quantities are divided and prices multiplied:
    // with parity 12 and 2 decimals, 30 becomes 2.5 and a price of 2 becomes 24.
    for (const char *c : {"Acceptat", "DinStoc", "DinComenzi", "Conditionari", "Necesar", "CantFinal"})
        a->FieldByName(c)->SetAsFloat(QlvRound(Nr(a, (String(c) + "UMP").toLatin1().constData()) / par, zec));
    a->FieldByName("Pret")->SetAsFloat(Nr(a, "PretUMP") * par);
    a->Post();

    TDataSet *f = TFurn.get();
    f->DisableControls();
    struct R
    {
        TDataSet *f;
        ~R() { f->EnableControls(); }
    } r{f};
    for (f->First(); !f->Eof(); f->Next())
    {
        Editeaza(f);
        f->FieldByName("Paritate")->SetAsFloat(par);
        f->FieldByName("Pret")->SetAsFloat(Nr(f, "PretUMP") * par);
        f->FieldByName("PretSperat")->SetAsFloat(Nr(f, "PretSperatUMP") * par);
        f->FieldByName("Cant")->SetAsFloat(QlvRound(Nr(f, "CantUMP") / par, zec));
        f->FieldByName("CantMin")->SetAsFloat(QlvRound(Nr(f, "CantMinUMP") / par, zec));
        f->Post();
    }
}

// Tip below 0 cuts the decimals, 0 rounds to the nearest whole, above 0 goes up: 2.3 gives 2, 2
// and 3, while 2 stays 2. Going up adds 1 to the whole part, so it expects quantities of nought or
// more.
double gencmdf::RotunjesteCantitate(double Cant, int32_t Tip)
{
    if (Tip < 0)
        return double(Trunck(Cant));
    if (Tip == 0)
        return QlvRound(Cant, 0);
    const double intreg = double(Trunck(Cant));
    return intreg == Cant ? Cant : intreg + 1;
}

void TGenComFurn::RotunjireCantitati(int32_t Tip)
{
    TDataSet *g = TGen1.get();
    g->DisableControls();
    // Wakes the grid even if a Post throws, and leaves the cursor on the first line.
    struct R
    {
        TDataSet *g;
        ~R()
        {
            g->EnableControls();
            g->First();
        }
    } r{g};
    for (g->First(); !g->Eof(); g->Next())
    {
        Editeaza(g);
        g->FieldByName("Cant")->SetAsFloat(gencmdf::RotunjesteCantitate(Nr(g, "Cant"), Tip));
        g->Post();
    }
}

void TGenComFurn::QlvButton1Click()
{
    if (TGen->IsEmpty())
        return;
    // The lines go before their head. Last is called again after each delete so that there is a
    // current row until the table is empty.
    for (TGen1->Last(); !TGen1->IsEmpty(); TGen1->Last())
        TGen1->Delete();
    if (!TGen->IsEmpty())
        TGen->Delete();
}

void TGenComFurn::QlvButton2Click()
{
    if (!DSGen->DataSet())
        return;
    // Removes just the current line; the head follows once no line is left, and also when there
    // was none to begin with.
    if (!TGen1->IsEmpty())
        TGen1->Delete();
    if (TGen1->IsEmpty() && !TGen->IsEmpty())
        TGen->Delete();
}

// The later test wins: a quantity over the need colours every cell, whatever the field. A result
// of -1 means that no test applied.
int32_t TGenComFurn::CuloareCelulaArtSec(const String &Camp) const
{
    int32_t culoare = -1;
    const String c = Camp.toUpper();
    if (!TFurn->IsEmpty() && Cod(TFurn.get(), "CodTArt") == Cod(TArt.get(), "CodU"))
        culoare = c == "NECESAR" || c == "CANTFINAL" || c == "PRET" ? 0xFFFFFF : 0x7FBFFF;
    if (GenCmdFCantLimitat && Nr(TArt.get(), "CantFinal") > Nr(TArt.get(), "Necesar"))
        culoare = 0x0000FF;
    return culoare;
}

void TGenComFurn::CurataTFurnPeArticol(int32_t CodTArtLinie)
{
    TMemTable c(nullptr);
    // The filter is set on a clone, so TFurn keeps its own.
    c.CloneCursor(*TFurn, true, false);
    c.SetFiltered(false);
    c.SetFilter("CodTART=" + IntToStr(CodTArtLinie));
    c.SetFiltered(true);
    for (c.Last(); !c.IsEmpty(); c.Last())
        c.Delete();
}

void TGenComFurn::DCNArtObjConnect()
{
    // A set DataSet marks the connection as made, so later calls return at once and the handlers
    // are not hooked twice.
    if (DCNArtObj->DataSet())
        return;
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *v = ArticoleDB->ViewMicGenCmd;
    DCNArtObj->SetDataSet(v->GetView(0));
    v->SetEditClass(FindEditFormClass("TFrmArticol"));
    v->SetCaption("Articole de stoc");
    // OnChoose can refuse the article and AfterChoose adds it. Both capture this, so the form must
    // outlive their use by the view.
    v->OnChoose = [this](QChar &Key, TDataSet *d, bool &Poate) { OnChooseArt(Key, d, Poate); };
    v->AfterChoose = [this](TObject *) { AfterChooseArt(DCNArtObj->DataSet()); };
    DCNArtObj->DataSet()->Open();
}

void TGenComFurn::DCUM1Connect()
{
    if (DCUM1->DataSet())
        return;
    TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, Qlv32_MainSQLConnection);
    // The view is only attached here, not opened, unlike the article lookup.
    DCUM1->SetDataSet(DBUm->ViewUMSecToate->GetView(0));
}

void TGenComFurn::DCUMConnect()
{
    if (DCUM->DataSet())
        return;
    TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, Qlv32_MainSQLConnection);
    DCUM->SetDataSet(DBUm->DBVUM->GetView(0));
}
