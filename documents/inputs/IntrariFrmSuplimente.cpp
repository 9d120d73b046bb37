// The input document window's supplementary costs: the supplement and transport spread over the received stock
// lines (by classes or over all), the exchange difference between the reception's and the document's rate, the
// expense-account refusal of the supplement account and the closing of a dismantling.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

using namespace intrarifrm;

// "?" stands for lines without a class, which only a null test can match. Any other name becomes
// an equality, so Scule gives DENCLASA = 'Scule'.
String ConditieClasaSupliment(const String &Clasa)
{
    // the class name is user data: quoted, so an apostrophe neither breaks the filter nor widens it
    if (Clasa == "?")
        return "DENCLASA is null";
    return "DENCLASA = " + QuotedStr(Clasa);
}

void TFrmIntrari::BRepartizClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (!NIR_Negru || !h->Active())
        return;
    const int32_t tipRep = int32_t(h->Fields(fINTRARI_TipRepSuplim)->AsLargeInt());
    const int32_t tipTVA = int32_t(h->Fields(fINTRARI_TipTVA)->AsLargeInt());
    const int32_t proRata = int32_t(h->Fields(fINTRARI_ProRata)->AsLargeInt());
    TDataSet *clase = DSSuplim ? DSSuplim->DataSet() : nullptr;
    // The split by class needs a zero transport. Otherwise supplement and transport are added and
    // spread in the single call at the end, whose empty condition names no class.
    if (SuplimClase && h->Fields(fINTRARI_ValTransport)->AsFloat() == 0 && clase && clase->Active())
    {
        Post(Modul()->NirStoc);
        Post(clase);
        double total = 0;
        for (clase->First(); !clase->Eof(); clase->Next())
        {
            const double v = clase->FieldByName("Valoare")->AsFloat();
            NIR_Negru->DistribuieSupliment(v, tipRep, tipTVA, proRata,
                                           ConditieClasaSupliment(clase->FieldByName("Den_Obiect")->AsString()));
            NirAfterScroll(Modul()->NIR);
            total += v;
        }
        // The classes decide the header value: 30 and 20 leave a ValSuplim of 50, whatever stood
        // there before.
        Edit(h);
        h->Fields(fINTRARI_ValSuplim)->SetAsFloat(total);
        return;
    }
    NIR_Negru->DistribuieSupliment(h->Fields(fINTRARI_ValSuplim)->AsFloat() +
                                       h->Fields(fINTRARI_ValTransport)->AsFloat(),
                                   tipRep, tipTVA, proRata, String());
}

double TFrmIntrari::DiferentaCurs()
{
    TDataSet *h = Modul()->IntrTable, *s = Modul()->NirStoc;
    const double cursNir = h->Fields(fINTRARI_CursNIR)->AsFloat(), curs = h->Fields(fINTRARI_Curs)->AsFloat();
    // Without both rates there is no difference to compute, and curs is also the divisor below.
    if (cursNir == 0 || curs == 0 || !s->Active())
        return 0;
    Post(s);
    // The sum runs on a cloned cursor, so NirStoc itself stays on its current row.
    TMemTable c(nullptr);
    c.CloneCursor(*s);
    double d = 0;
    for (c.First(); !c.Eof(); c.Next())
    {
        const double q = c.Fields(fNIRSTOC_CantNir)->AsFloat();
        if (q == 0)
            continue;
        // Supliment / q takes the supplement already spread out of the unit price. With q 10, Pret
        // 52, Supliment 20, curs 4 and cursNir 5: 10 * (52 - 2) * (5 - 4) / 4 = 125.
        d += q * (c.Fields(fNIRSTOC_Pret)->AsFloat() - c.Fields(fNIRSTOC_Supliment)->AsFloat() / q) *
             (cursNir - curs) / curs;
    }
    return d;
}

void TFrmIntrari::BRepSoldCClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    const double d = DiferentaCurs();
    Edit(h);
    h->Fields(fINTRARI_ValSuplim)->SetAsFloat(d);
}

bool TFrmIntrari::ValidSuplimCont(const String &SimbolCont)
{
    const String clasa = ConstantaText("ClasaChelt");
    const int32_t t = TipDoc();
    // Only a match at the first character refuses the account: with ClasaChelt "6", 628 is refused
    // and 461 passes.
    if (t < 1 || t > 3 || Constanta("ValidCheltVenitDoc") != 3 || clasa.isEmpty() ||
        Pos(clasa, SimbolCont) != 1)
        return true;
    MultiLangMsgDlg("Nu poti selecta un cont de cheltuiala !``", String(), mtError, taCenter, {mbOK}, mbOK, 0);
    return false;
}

void TFrmIntrari::DSDezasamblariDataChange(TObject *Sender, TField *Field)
{
    // A null Field means the record changed as a whole, not that the user touched INCHISA, so
    // nothing is recalculated then.
    if (!Field || UpperCase(Field->FieldName()) != "INCHISA")
        return;
    TDataSet *h = Modul()->IntrTable;
    const double v = Field->AsLargeInt() != 0 ? Modul()->GetValInchidereDezagregare() : 0;
    Edit(h);
    // The value must be in the header before BRepartizClick, which reads it from there. Reopening
    // writes 0.
    h->Fields(fINTRARI_ValSuplim)->SetAsFloat(v);
    BRepartizClick(Sender);
}

void TFrmIntrari::EvalueazaTransportDistribuit()
{
    TDataSet *h = Modul()->IntrTable;
    if ((TipDoc() == 1 || TipDoc() == 2) && h->Active())
        BTransport->SetVisible(h->Fields(fINTRARI_Transportator)->AsLargeInt() == 0);
}
