// The purchase prices of a client offer's lines: the supplier offers valid at the offer's end for the article and
// the break (the cheapest first, in the offer's currency), the class's offer percentage when there is none, all
// lines again before a save, and the article's input price history.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace
{
double F(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsFloat() : 0;
}

String Zi(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}

// A number as the server reads it (a point for decimals, whatever the session's format).
String Numar(double v)
{
    return StringReplace(FloatToStr(v), ",", ".", {rfReplaceAll});
}
} // namespace

bool TFrmOferta::TestDateAchiz()
{
    TDataSet *h = Antet();
    if (!TestAsDateTime(h->FieldByName("DataEnd"), TDateTime(), "Introdu data de final a ofertei``", RDataEnd))
        return false;
    return TestAsDateTime(h->FieldByName("DATAOFERTA"), TDateTime(), "Introdu data ofertei", QlvDBActiveEdit1);
}

String TFrmOferta::SqlOferteFurn() const
{
    TDataSet *h = Antet(), *l = Linii();
    const String banca = SQL_GetValConstanta("'BancaCursPUV', " + IntToStr(HI("An")) + "," + IntToStr(HI("Luna"))) +
                         SQL_Cast_AsNumeric();
    const String data = "TO_DATE('" + Zi(h->FieldByName("DATAOFERTA")->AsDateTime()) + "','DD.MM.YYYY')";
    String s = "SELECT * from ( \r\n"
               "SELECT O1.CODOFERTA1,O.NRDOC||'/'||TO_CHAR(O.DATASTART,'DD.MM.YYYY')||'-'||"
               "TO_CHAR(O.DATAEND,'DD.MM.YYYY') DOC, \r\n"
               "       O1.PRET * CASE WHEN O.MONEDA > 0 THEN" +
               SQL_GETCURSREFERINTA("O.moneda," + banca + "," + data) +
               "\r\n                  ELSE 1 \r\n                  END \r\n";
    if (HI("Moneda") > 0)
        s += "/" + SQL_GETCURSREFERINTA(IntToStr(HI("Moneda")) + "," + banca + "," + data) + "\r\n";
    s += "       Pret, P.Den_Part, O.Obs, M.SIMBOL \r\n"
         "FROM <OWNER>.OFERTA O\r\n"
         "     INNER JOIN <OWNER>.OFERTA1 O1 ON O1.CODOFERTA = O.CODOFERTA\r\n"
         "     LEFT  JOIN <OWNER>.NPART P ON O.PARTENER = P.CODPART\r\n"
         "     LEFT  JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(O.MONEDA,0)\r\n"
         "WHERE O1.CODOBIECT = " +
         IntToStr(l->FieldByName("CodObiect")->AsLargeInt()) +
         "\r\n      AND O.TIPDOC = 51 AND TO_DATE('" + Zi(h->FieldByName("DataEnd")->AsDateTime()) +
         "','DD.MM.YYYY')\r\n"
         "      BETWEEN O.DATASTART AND O.DATAEND AND COALESCE(O.ANULAT,0) = 0 AND O.OPERAT = 1 AND O.OFERTAT = 1\r\n"
         "      AND O1.CANTMIN <= " +
         Numar(F(l, "CantMin")) + ") A_PG ORDER BY PRET";
    return s;
}

int64_t TFrmOferta::AlegeOfertaFurn(TDataSet *Candidati)
{
    if (Candidati->IsEmpty())
        return -1;
    const bool blind = DocArtObj && DocArtObj->SelArt() && DocArtObj->SelArt()->Blind;
    const String simbol = BMoneda ? BMoneda->Text() : String();
    TQlvListDlg d(this);
    d.SetCaption("Preturi");
    d.SetSorted(false);
    d.UseColors = true;
    int i = 0;
    for (Candidati->First(); !Candidati->Eof(); Candidati->Next(), ++i)
    {
        auto *item = new TQlvDBListDlgItem();
        const String rest = Candidati->FieldByName("DOC")->AsString() + " - " +
                            Candidati->FieldByName("Den_Part")->AsString() + " - " +
                            Candidati->FieldByName("Obs")->AsString();
        item->Display = blind ? "*** - " + rest
                              : FloatToStr(QlvRound(Candidati->FieldByName("Pret")->AsFloat(), 4)) + "(" + simbol +
                                    ")" + " - " + rest;
        item->Cod = Candidati->FieldByName("CODOFERTA1")->AsLargeInt();
        item->FntStyle = TFontStyles{fsBold};
        item->BkColor = i % 2 ? TColor(0x00F3EFEA) : clWhite;
        d.Add(item);
    }
    d.SetVisibleItems(d.Count() < 12 ? d.Count() + 1 : 12);
    const int ales = d.Execute(LArtDoc->InplaceEditor() ? static_cast<TControl *>(LArtDoc->InplaceEditor())
                                                         : static_cast<TControl *>(LArtDoc));
    if (ales < 0)
        return -1;
    auto *item = dynamic_cast<TQlvDBListDlgItem *>(d.GetItem(ales));
    return item ? item->Cod : -1;
}

bool TFrmOferta::PretDinClasa(double &PretAchiz)
{
    TDataSet *l = Linii();
    auto q = qlvtools::OpenSql("SELECT cls.discofe \r\nFROM <owner>.NARTOBJ O \r\n"
                               "     INNER JOIN <owner>.NART A ON A.CODARTICOL = O.CODARTICOL\r\n"
                               "     INNER JOIN <owner>.NCLASEA CLS ON CLS.CODCLASEA = A.CLASA\r\n"
                               "WHERE O.CODOBIECT = " +
                                   IntToStr(l->FieldByName("CodObiect")->AsLargeInt()),
                               Qlv32_MainSQLConnection);
    if (q->IsEmpty() || q->Fields(0)->AsFloat() == 0)
        return false;
    const double net = F(l, "PU") * (F(l, "ProcDiscount") + 100) / 100;
    PretAchiz = QlvRound(net + net * q->Fields(0)->AsFloat() / 100, 4);
    return true;
}

void TFrmOferta::ChoosePretAchiz(double &PretAchiz)
{
    PretAchiz = 0;
    bool gasit = false;
    {
        auto q = qlvtools::OpenSql(SqlOferteFurn(), Qlv32_MainSQLConnection);
        if (q->RecordCount() == 1)
        {
            PretAchiz = QlvRound(q->FieldByName("Pret")->AsFloat(), 4);
            gasit = true;
        }
        else if (q->RecordCount() > 1)
        {
            const int64_t cod = AlegeOfertaFurn(q.get());
            if (cod > 0 && q->Locate("CODOFERTA1", Variant(double(cod))))
            {
                PretAchiz = QlvRound(q->FieldByName("Pret")->AsFloat(), 4);
                gasit = true;
            }
        }
    }
    if (!gasit)
        PretDinClasa(PretAchiz);
}

void TFrmOferta::RecalculPAchiz()
{
    if (!TestDateAchiz())
        return;
    TDataSet *l = Linii();
    TryToPost(l);
    for (l->First(); !l->Eof(); l->Next())
    {
        double pret = 0;
        bool candidati = false;
        {
            auto q = qlvtools::OpenSql(SqlOferteFurn(), Qlv32_MainSQLConnection);
            candidati = !q->IsEmpty();
            // a line priced already keeps its price while supplier offers stand behind it
            if (F(l, "PretAchiz") == 0)
            {
                if (q->RecordCount() == 1)
                    pret = QlvRound(q->FieldByName("Pret")->AsFloat(), 4);
                else if (q->RecordCount() > 1)
                {
                    const int64_t cod = AlegeOfertaFurn(q.get());
                    if (cod > 0 && q->Locate("CODOFERTA1", Variant(double(cod))))
                        pret = QlvRound(q->FieldByName("Pret")->AsFloat(), 4);
                }
            }
        }
        if (!candidati)
            PretDinClasa(pret);
        if (pret > 0)
        {
            if (l->State() != dsEdit && l->State() != dsInsert)
                l->Edit();
            l->FieldByName("PretAchiz")->SetAsFloat(pret);
            TryToPost(l);
        }
    }
    RefreshTotaluri();
}

void TFrmOferta::BPretIntrareClick()
{
    const bool blind = DocArtObj && DocArtObj->SelArt() && DocArtObj->SelArt()->Blind;
    TDataSet *l = Linii();
    if (blind || !l || !l->Active() || l->IsEmpty())
        return;
    ViewPretIntrare(l->FieldByName("CodObiect")->AsLargeInt(), false);
}

