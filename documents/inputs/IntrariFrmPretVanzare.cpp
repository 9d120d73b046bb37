// The input document window's sale prices of received stock lines: the markup a sale price makes over the unit
// cost and the sale price a markup gives, rounded by the article's code; the price category of a line; the
// stock-line field changes that drive them; and the sale prices written back to the price lists of the subunits
// the firm chooses.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

using namespace intrarifrm;

namespace
{
// The cast only allows Fields to be called through a const pointer; nothing is written through it.
// F below does the same for floating values.
int64_t I(const TDataSet *d, int c)
{
    return const_cast<TDataSet *>(d)->Fields(c)->AsLargeInt();
}
double F(const TDataSet *d, int c)
{
    return const_cast<TDataSet *>(d)->Fields(c)->AsFloat();
}
// A price as the server reads it: "." as decimal separator, up to 7 decimals.
String PretSQL(double v)
{
    // FormatFloat may write the decimal separator of the local settings, and a comma inside the
    // statement would split the number in two. So 12.5 formatted as "12,5" becomes "12.5", while 3
    // stays "3".
    String s = FormatFloat("0.#######", v);
    return s.replace(',', '.');
}
// Unit cost of a stock row: the purchase price plus the row's supplement spread over its quantity.
// A price of 10 with a supplement of 6 on 4 units gives 10 + 6 / 4 = 11.5. With no quantity the
// supplement is left out, which avoids a division by zero.
double Cost(TDataSet *s)
{
    const double cant = F(s, fNIRSTOC_CantNir);
    return F(s, fNIRSTOC_PretAchiz) + (cant != 0 ? F(s, fNIRSTOC_Supliment) / cant : 0);
}
} // namespace

double TFrmIntrari::CostUnitar() const
{
    return Cost(Modul()->NirStoc);
}

// Markup of the current stock line's sale price over its unit cost, in percent with two decimals.
// In a category of type 1 the price includes VAT, which is taken out first: 150 at 20% VAT is 125,
// and over a cost of 100 this gives 25. In any other category the same 150 gives 50. A zero cost
// yields 100, since no ratio can be computed.
double TFrmIntrari::CalculAdaosLaVanzare()
{
    TDataSet *s = Modul()->NirStoc;
    double pret = F(s, fNIRSTOC_PUVanzare);
    if (I(s, fNIRSTOC_TipCatPretVanz) == 1)
        pret = pret / (1 + F(s, fNIRSTOC_ProcTVA) / 100);
    const double cost = CostUnitar();
    return cost != 0 ? QlvRound((pret - cost) * 100 / cost, 2) : 100;
}

// The reverse of CalculAdaosLaVanzare, but Adaos is a fraction here, so a caller holding a
// percentage divides it by 100. A cost of 100 and 0.25 give 125; in a category of type 1 with 20%
// VAT this becomes 150 and is then rounded by the row's RotLei. Prices of other categories are
// returned unrounded.
double TFrmIntrari::CalculPretVanzare(TDataSet *NirStoc, double Adaos)
{
    const double pret = (1 + Adaos) * Cost(NirStoc);
    if (I(NirStoc, fNIRSTOC_TipCatPretVanz) == 1)
        return RoundPret(pret * (1 + F(NirStoc, fNIRSTOC_ProcTVA) / 100), int(I(NirStoc, fNIRSTOC_RotLei)));
    return pret;
}

// Rounding code for an object's price in one category: the one of the price list entry in the
// document's subunit wins, then the one of the object itself. The left join keeps the object's row
// when it has no such entry, and an unknown object gives 0.
int TFrmIntrari::RotPretV(int64_t CodObiect, int64_t CodCatPret)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(PM.ROTUNJIRE, O.ROTUNJIRE) FROM <OWNER>.NARTOBJ O LEFT JOIN <OWNER>.PRETM PM ON "
                 "PM.CODOBIECT = O.CODOBIECT AND PM.SUBUNITATEA = " +
                 IntToStr(I(Modul()->IntrTable, fINTRARI_Subunitate)) + " AND PM.CODCATPRET = " + IntToStr(CodCatPret) +
                 " WHERE O.CODOBIECT = " + IntToStr(CodObiect));
    q.Open();
    return q.IsEmpty() ? 0 : int(q.Fields(0)->AsLargeInt());
}

// Finds the price category that applies to the object in the given store and writes it, with its
// type, on the current stock line. The store's own category comes first, then the object's
// implicit price list entry in the document's subunit, then 0. An unknown store also gives 0 for
// both.
void TFrmIntrari::PreiaInfoCatPretVanzare(int64_t CodGest, int64_t CodObiect)
{
    TDataSet *s = Modul()->NirStoc;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(CG.CODCATPRET, CM.CODCATPRET, 0), COALESCE(CG.TIP, CM.TIP, 0) FROM <OWNER>.NGEST G "
                 "LEFT JOIN <OWNER>.NCATPRET CG ON CG.CODCATPRET = G.CODCATPRET "
                 "LEFT JOIN <OWNER>.PRETM PM ON PM.CODOBIECT = " +
                 IntToStr(CodObiect) + " AND COALESCE(PM.IMPLICIT, 0) = 1 AND PM.SUBUNITATEA = " +
                 IntToStr(I(Modul()->IntrTable, fINTRARI_Subunitate)) +
                 " LEFT JOIN <OWNER>.NCATPRET CM ON CM.CODCATPRET = PM.CODCATPRET WHERE G.CODGEST = " +
                 IntToStr(CodGest));
    q.Open();
    // Held until the end of the method, so neither the two writes nor the post come back into
    // DsNirStocDataChange.
    TGarda g(SkipNirStocDataChange);
    Edit(s);
    s->Fields(fNIRSTOC_CatPretVanz)->SetAsLargeInt(q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt());
    s->Fields(fNIRSTOC_TipCatPretVanz)->SetAsLargeInt(q.IsEmpty() ? 0 : q.Fields(1)->AsLargeInt());
    Post(s);
}

// ---- the stock line's field changes ----

void TFrmIntrari::DsNirStocDataChange(TObject *, TField *Field)
{
    // The handlers below write to the same row they listen to. They raise SkipNirStocDataChange
    // while doing so, and this test is what stops those writes from being handled again as changes
    // made by the user.
    if (!Field || SkipNirStocDataChange)
        return;
    TIntrariDB *m = Modul();
    TDataSet *s = m->NirStoc;
    // the receipt engine follows a row being edited (a price or quantity the line handed on, or the user's); rows
    // being inserted are its own (remains) and it is not told of them
    if (NIR_Negru && s->State() == dsEdit && !NIR_Negru->InInsertResturi)
    {
        if (NIR_Negru->DocArtObj)
            NIR_Negru->DocArtObj->DetailDataChange(Field);
        NIR_Negru->DataChangeReceptii(Field);
    }
    // the sale price's analysis is asked only by the fields it concerns: every other field's change (a reception page
    // filled writes dozens) would read its constant again for nothing
    auto analiza = [this] { return AnalizaPretVanzare(); };
    const int c = Field->Index();
    // Writes one field with the change handler silenced and leaves the row in edit; a case that
    // needs the row posted does it separately, under a guard of its own.
    auto scrie = [&](int Camp, double Valoare)
    {
        TGarda g(SkipNirStocDataChange);
        Edit(s);
        s->Fields(Camp)->SetAsFloat(Valoare);
    };
    const int64_t um1 = I(s, fNIRSTOC_UM1), um2 = I(s, fNIRSTOC_UM2), umSec = I(s, fNIRSTOC_UMSec);
    // True while an article selection is filling the line. The dimension and expiry cases then
    // hold back their side effects, while a new article in that state drops the old serials.
    const bool selectie = DocArtObj && DocArtObj->SelArt() && DocArtObj->SelArt()->inSelectArt;
    switch (c)
    {
    case fNIRSTOC_CantNir:
        if (SkipRelatieUM)
            break;
        // This case and the one for CantUM1 convert in opposite directions. Each runs its
        // conversion under the guard; otherwise one quantity would set off the recalculation of
        // the other.
        if (um1 != 0 && UMSpecObj)
        {
            TGarda g(SkipNirStocDataChange);
            UMSpecObj->CalcPreluatUM1(umSec, um1);
        }
        if (um2 != 0)
        {
            TGarda g(SkipNirStocDataChange);
            CalculeazaCantUM2NIRSTOC();
        }
        break;
    case fNIRSTOC_CantUM1:
        if (SkipRelatieUM || um1 == 0)
            break;
        {
            TGarda g(SkipNirStocDataChange);
            if (UMSpecObj)
                UMSpecObj->CalcPreluatUM(umSec, um1);
            Post(s);
        }
        // For document types 1 and 2 a changed quantity in this unit also changes the price per
        // unit on the document line. The stock row is posted before that price is worked out.
        if (TipDoc() == 1 || TipDoc() == 2)
            PretUM1DinReceptie(I(s, fNIRSTOC_CodIntr1));
        break;
    case fNIRSTOC_D1:
    case fNIRSTOC_D2:
    case fNIRSTOC_D3:
        if (SkipRelatieUM || um1 == 0 || !UMSpecObj)
            break;
        if (!selectie)
            LDimensiuni->SetCaption(UMSpecObj->PuneDimensiuni(um1, true, false));
        {
            TGarda g(SkipNirStocDataChange);
            UMSpecObj->CalcUMuri(umSec, um1);
        }
        break;
    case fNIRSTOC_TG:
        if (!selectie)
            ExpirareInSerie();
        break;
    case fNIRSTOC_DenClasa:
        if (TipDoc() != 7)
            ClasaInSuplimente(s->Fields(fNIRSTOC_DenClasa)->AsString());
        break;
    case fNIRSTOC_Paritate:
        PropagaParitateInNirSer();
        break;
    case fNIRSTOC_CodObiect:
        // a new article of the line: its serials were of the old one
        if (selectie && m->NirSer && m->NirSer->Active())
            StergeToateLiniile(m->NirSer, [&] { m->NirSer->Delete(); });
        // The category depends on the store as well as the article, so it is read again only when
        // a reception row exists to give the store.
        if (analiza() && m->NIR->Active() && !m->NIR->IsEmpty())
            PreiaInfoCatPretVanzare(I(m->NIR, fNIR_Gest), I(s, fNIRSTOC_CodObiect));
        break;
    // This case and the next form a pair: a typed price gives the markup, and a typed markup gives
    // the price. Because scrie silences the handler, the result does not trigger the opposite case
    // and the user's own figure stays as typed. A markup of 25 is passed on as 0.25.
    case fNIRSTOC_PUVanzare:
        if (analiza())
            scrie(fNIRSTOC_AdaosPUVanz, CalculAdaosLaVanzare());
        break;
    case fNIRSTOC_AdaosPUVanz:
        if (analiza())
            scrie(fNIRSTOC_PUVanzare, CalculPretVanzare(s, F(s, fNIRSTOC_AdaosPUVanz) / 100));
        break;
    case fNIRSTOC_PretAchiz:
    {
        LAdaos->SetCaption(GetSAdaos(s));
        if (analiza())
        {
            const double tva = F(s, fNIRSTOC_ProcTVA) / 100;
            double pv = GetPretReceptieFromPretM(I(s, fNIRSTOC_CodObiect), m->NIR->Active() ? I(m->NIR, fNIR_Gest) : 0,
                                                 F(s, fNIRSTOC_PretAchiz), tva, F(s, fNIRSTOC_Paritate), true, false,
                                                 1, F(s, fNIRSTOC_PUMaximal), F(s, fNIRSTOC_Pret));
            // The price is converted to one without VAT for a category of type 2, then rounded by
            // the price list's code: 120 at 20% becomes 100 before rounding.
            if (I(s, fNIRSTOC_TipCatPretVanz) == 2)
                pv = RoundPret(pv / (1 + tva), RotPretV(I(s, fNIRSTOC_CodObiect), I(s, fNIRSTOC_CatPretVanz)));
            // The price has to be written before the markup, because CalculAdaosLaVanzare reads it
            // back from the row.
            scrie(fNIRSTOC_PUVanzare, pv);
            scrie(fNIRSTOC_AdaosPUVanz, CalculAdaosLaVanzare());
            TGarda g(SkipNirStocDataChange);
            Post(s);
        }
        // Price without markup, converted at the balance currency's rate to four decimals: a price
        // of 110 with a markup of 10 at a rate of 5 gives 20. The case for Pret repeats it, since
        // either change alters the figure.
        if (FUrmarirePUVAL)
            scrie(fNIRSTOC_PUVal, QlvRound((F(s, fNIRSTOC_Pret) - F(s, fNIRSTOC_Adaos)) / FCursBalantaValuta, 4));
        // A new purchase price discards the line's supplement; a line without one is not edited
        // and posted for nothing.
        if (F(s, fNIRSTOC_Supliment) != 0)
        {
            scrie(fNIRSTOC_Supliment, 0);
            TGarda g(SkipNirStocDataChange);
            Post(s);
        }
        break;
    }
    case fNIRSTOC_Pret:
        LAdaos->SetCaption(GetSAdaos(s));
        if (FUrmarirePUVAL)
            scrie(fNIRSTOC_PUVal, QlvRound((F(s, fNIRSTOC_Pret) - F(s, fNIRSTOC_Adaos)) / FCursBalantaValuta, 4));
        break;
    default:
        break;
    }
}

// ---- sale prices into the price lists ----

bool TFrmIntrari::ConfirmaActualizarePreturi()
{
    // No is the preselected button, and any answer other than Yes counts as a refusal.
    return MultiLangMsgDlg("``Actualizezi preturile de vanzare in nomenclator ?", String(), mtConfirmation, taCenter,
                           {mbYes, mbNo}, mbNo, 0) == mrYes;
}

// Lets the user tick subunits and appends their codes to Coduri, which is not emptied first. True
// means at least one was ticked; confirming with none ticked gives false, just like abandoning the
// dialog. The subunit in g_SubunitateDoc and codes up to 1 are not offered.
bool TFrmIntrari::AlegeSubunitati(std::vector<int64_t> &Coduri)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CODSUBUNIT, DEN_SUBUNIT FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1 AND CODSUBUNIT <> " +
                 IntToStr(g_SubunitateDoc) + " ORDER BY DEN_SUBUNIT");
    q.Open();
    InitChoose("Selecteaza subunitatile ");
    bool ales = false;
    try
    {
        for (q.First(); !q.Eof(); q.Next())
            ChooseFrm->NewLine(q.Fields(1)->AsString(), false, q.Fields(0)->AsLargeInt());
        if (ExecChoose(LNirStoc))
            for (int i = 0; i < ChooseFrm->Count(); ++i)
                if (ChooseFrm->Selectat(i))
                {
                    Coduri.push_back(ChooseFrm->Optiunea(i)->Cod1);
                    ales = true;
                }
    }
    catch (...)
    {
        // The chooser is shared, so it is closed on failure too before the exception goes on.
        CloseChoose();
        throw;
    }
    CloseChoose();
    return ales;
}

// After confirmation, writes the sale prices of all stock lines into existing price list entries.
// The PretVanzDinNIR constant sets the reach: 3 for the document's subunit plus the chosen ones, 4
// for the document's subunit alone, any other value for every subunit.
void TFrmIntrari::LNirStocColumns26TitleButtonClick(TObject *)
{
    if (!ConfirmaActualizarePreturi())
        return;
    TIntrariDB *m = Modul();
    auto *conn = dynamic_cast<TQlvSQLConnection *>(Qlv32_MainSQLConnection);
    const int64_t sub = I(m->IntrTable, fINTRARI_Subunitate);
    String conditie;
    switch (Constanta("PretVanzDinNIR"))
    {
    case 3:
    {
        std::vector<int64_t> coduri;
        // an abandoned choice stops here: an empty condition would reach every subunit's prices
        if (!AlegeSubunitati(coduri))
            return;
        // The document's subunit is put in first, whatever was ticked. For subunit 2 with 5 and 7
        // chosen the list is "2,5,7".
        String lista = IntToStr(sub);
        for (int64_t c : coduri)
            lista += "," + IntToStr(c);
        // Codes left from an earlier use of the table would widen the update to subunits nobody
        // chose, so it is emptied before the list goes in.
        CurataTabla("TMP_MANEVRA", conn);
        conn->ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC) SELECT unnest('{" + lista + "}'::numeric[])");
        conditie = " AND SUBUNITATEA IN ( SELECT CODUNIC FROM TMP_MANEVRA)";
        break;
    }
    case 4:
        conditie = " AND SUBUNITATEA = " + IntToStr(sub);
        break;
    default:
        break;
    }
    TMemTable s(nullptr);
    // The clone has a cursor of its own over the same rows, so the loop does not move the user's
    // current stock line.
    s.CloneCursor(*m->NirStoc);
    for (s.First(); !s.Eof(); s.Next())
    {
        const int64_t cat = I(&s, fNIRSTOC_CatPretVanz), obiect = I(&s, fNIRSTOC_CodObiect);
        // A line without a price or category is skipped, which keeps a zero from overwriting a
        // listed price.
        if (F(&s, fNIRSTOC_PUVanzare) == 0 || cat == 0)
            continue;
        const double pret = RoundPret(F(&s, fNIRSTOC_PUVanzare), RotPretV(obiect, cat));
        // Only existing entries change; an object with no entry in that category gets none. If two
        // lines share the object and category, the later one decides the price.
        conn->ExecuteDirect("UPDATE PRETM SET LEI = " + PretSQL(pret) + " WHERE CODOBIECT = " + IntToStr(obiect) +
                            conditie + " AND CODCATPRET = " + IntToStr(cat));
    }
}

// ---- the stock line's units, lot expiry and class ----

void TFrmIntrari::PretUM1DinReceptie(int64_t CodIntr1)
{
    TDataSet *l = Modul()->Intrari1;
    // Locate also makes the found document line current, so the edit below applies to it; with no
    // match nothing is written.
    if (!l->Active() || !l->Locate(l->Fields(fINTRARI1_CodIntr1)->FieldName(), Variant(CodIntr1), {}))
        return;
    const double cantUM1 = GetCantUM1();
    if (cantUM1 == 0)
        return;
    TGarda g(flgFromModiPU);
    Edit(l);
    // Spreads the line's value over the quantity in the other unit: 10 pieces at 6 make 60, and
    // over 4 units this gives 15, kept to two decimals. A zero quantity has already ended the
    // method.
    l->Fields(fINTRARI1_PretUM1)->SetAsFloat(
        QlvRound(l->Fields(fINTRARI1_Cant)->AsFloat() * l->Fields(fINTRARI1_PU)->AsFloat() / cantUM1, 2));
    Post(l);
}

// Copies the stock line's expiry to its serial row, but only when there is exactly one; with
// several, each keeps its own value.
void TFrmIntrari::ExpirareInSerie()
{
    TIntrariDB *m = Modul();
    TDataSet *ser = m->NirSer, *s = m->NirStoc;
    // the serial rows in view are those of the current stock line
    if (!ser || !ser->Active() || ser->RecordCount() != 1)
        return;
    ser->First();
    Edit(ser);
    ser->Fields(fNIRSER_TG)->SetValue(s->Fields(fNIRSTOC_TG)->Value());
    ser->Fields(fNIRSER_TG1)->SetValue(s->Fields(fNIRSTOC_TG)->Value());
    Post(ser);
}

// Makes sure the class exists among the supplements, adding it once. An empty class is stored as
// "?", so repeated empty values find the same row instead of adding more.
void TFrmIntrari::ClasaInSuplimente(const String &Clasa)
{
    TDataSet *d = DSSuplim->DataSet();
    if (!d || !d->Active() || !d->FindField("Den_Obiect"))
        return;
    const String den = Clasa.isEmpty() ? String("?") : Clasa;
    if (d->Locate("Den_Obiect", Variant(den), {}))
        return;
    d->Append();
    d->FieldByName("Den_Obiect")->SetAsString(den);
    d->Post();
}
