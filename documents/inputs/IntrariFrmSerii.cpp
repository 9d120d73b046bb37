// The input document window's formatted serials: a received serial that encodes the article's external code,
// the expiry date and the quantity, scanned into a new line or typed into the serial entry, and the serial
// record a line gets from a lot.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using namespace intrarifrm;

namespace
{
// Digits are checked one by one because TryStrToInt alone would also take a sign or a hexadecimal
// prefix. On an empty or non-digit text v is left untouched.
bool Cifre(const String &s, int &v)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return TryStrToInt(s, v);
}
} // namespace

// Scanned and typed serials are read by this one routine: units are characters 12-13 and the thousandths the
// three digits that follow, one "." or "," at position 14 skipped when it is there.
bool DecodeazaSerieFormatata(const String &Serie, TSerieFormatata &Rez)
{
    // The result is reset first, so a caller reusing the structure cannot see the previous
    // serial's date or quantity.
    Rez = TSerieFormatata();
    // Seventeen characters are required even without a separator. For example, 1234531122602.250
    // gives external code 12345, expiry 31 December 2026 and quantity 2.25.
    if (Serie.length() < 17)
        return false;
    Rez.CodExtern = Copy(Serie, 1, 5);
    int zi = 0, luna = 0, an = 0;
    TDateTime d = 0;
    // The two-digit year is counted from 2000. A day and month that form no date leave Expira at
    // its default, and decoding still goes on to the quantity.
    if (Cifre(Copy(Serie, 6, 2), zi) && Cifre(Copy(Serie, 8, 2), luna) && Cifre(Copy(Serie, 10, 2), an) &&
        TryEncodeDate(2000 + an, luna, zi, d))
        Rez.Expira = d;
    const int start = (Copy(Serie, 14, 1) == "." || Copy(Serie, 14, 1) == ",") ? 15 : 14;
    int u = 0, m = 0;
    if (Cifre(Copy(Serie, 12, 2), u) && Copy(Serie, start, 3).length() == 3 && Cifre(Copy(Serie, start, 3), m))
    {
        Rez.AreCant = true;
        Rez.Cant = u + m / 1000.0;
    }
    // True says only that the serial was long enough. Whether a quantity could be read is told by
    // AreCant, which the callers have to check.
    return true;
}

// Turns one scanned serial into a posted article line and, for articles received by serial, a
// serial row on its stock line. The checks that can fail come before the line is appended, so a
// refused scan leaves no half-filled line.
void TFrmIntrari::SelectArtBySerieFormatata(const String &Serie)
{
    const String format = "\"Semnificatie serie articol receptionat\"";
    TSerieFormatata s;
    if (!DecodeazaSerieFormatata(Serie, s))
    {
        MultiLangMsgDlg("Codul scanat nu corespunde formatului setat in constanta##" + format, String(),
                        mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The LEFT JOIN keeps articles whose unit is not found. The code comes from scanned text, so
    // it is put through QuotedStr; a quote inside it would otherwise end the literal.
    q.SetSQLText("SELECT O.CODOBIECT, O.DENUMIRE, A.CODUM, U.DEN_UM AS DENUM, COALESCE(A.TIPARTICOL, '0') AS TIPARTICOL, "
                 "COALESCE(A.ARETG, 0) AS ARETG FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = "
                 "O.CODARTICOL LEFT JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM WHERE O.CODEXTERN = " +
                 QuotedStr(s.CodExtern));
    q.Open();
    if (q.IsEmpty())
    {
        MultiLangMsgDlg(Format("Nu exista in baza de date articolul cu codul ##%s", {s.CodExtern}), String(),
                        mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TDataSet *h = Modul()->IntrTable, *l = Modul()->Intrari1;
    const int64_t obiect = q.Fields(0)->AsLargeInt();
    // Places KConst on the article's record for the header's year and month. The VAT and default
    // unit values copied below come from that record.
    if (!KConst || !KConst->SetRecordNartObj1(obiect, int32_t(h->Fields(fINTRARI_An)->AsLargeInt()),
                                              int32_t(h->Fields(fINTRARI_Luna)->AsLargeInt())))
        return;
    // flgFromImport stays raised until the method ends, so it also covers the posts and the
    // production price.
    TGarda g(flgFromImport);
    TDataSet *luna = KConst->GetNArtObj1();
    l->Append();
    l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(obiect);
    // Article type "0", which also stands for null in the query, makes an "=" line; any other type
    // makes an "S" line.
    l->Fields(fINTRARI1_TipLinie)->SetAsString(q.FieldByName("TIPARTICOL")->AsString() != "0" ? "S" : "=");
    const int64_t areTG = q.FieldByName("ARETG")->AsLargeInt();
    l->Fields(fINTRARI1_AreTG)->SetAsLargeInt(areTG);
    l->Fields(fINTRARI1_DenObiect)->SetAsString(q.FieldByName("DENUMIRE")->AsString());
    if (areTG == 1)
        l->Fields(fINTRARI1_TG)->SetAsDateTime(s.Expira);
    l->Fields(fINTRARI1_UMSec)->SetValue(q.FieldByName("CODUM")->Value());
    l->Fields(fINTRARI1_DenUM)->SetValue(q.FieldByName("DENUM")->Value());
    l->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
    // A column that the monthly record does not have is skipped, and the line keeps its own value
    // for it.
    for (const auto &[c, n] : {std::pair{fINTRARI1_CodTVA, "CodTVA"}, std::pair{fINTRARI1_ProcTVA, "ProcTVA"},
                               std::pair{fINTRARI1_GestImplicita, "GestImplicita"}})
        if (TField *f = luna->FindField(n))
            l->Fields(c)->SetValue(f->Value());
    if (s.AreCant)
        l->Fields(fINTRARI1_Cant)->SetAsFloat(s.Cant);
    Post(l);
    TDataSet *st = Modul()->NirStoc, *ser = Modul()->NirSer;
    // The article line has to be posted by now, because its stock line is found through CodIntr1.
    // Serial type 0 gets no serial row.
    if (st->Active() && st->Locate("CodIntr1", l->Fields(fINTRARI1_CodIntr1)->AsVariant(), {}) &&
        st->Fields(fNIRSTOC_TipSerie)->AsLargeInt() > 0)
    {
        ser->Append();
        ser->Fields(fNIRSER_CodNirStoc)->SetValue(st->Fields(fNIRSTOC_CodNirStoc)->Value());
        // -1 marks a serial with no known code, the same value SerieDinLot uses when it finds no
        // match.
        ser->Fields(fNIRSER_CodSerie)->SetAsLargeInt(-1);
        ser->Fields(fNIRSER_CantNir)->SetAsFloat(st->Fields(fNIRSTOC_CantNir)->AsFloat());
        ser->Fields(fNIRSER_Serie)->SetAsString(Serie);
        Post(ser);
    }
    if (TipDoc() == 7)
        GetPretProductie();
}

// Applies a serial typed by hand to the lines that already exist, where SelectArtBySerieFormatata
// creates a new one. The quantity goes to the serial, then the stock line, then the article line,
// so the three agree.
void TFrmIntrari::AfterSeriiIntroduse(TObject *)
{
    TDataSet *ser = Modul()->NirSer, *st = Modul()->NirStoc, *l = Modul()->Intrari1;
    if (Constanta("SemnifSerie") != 2 || !ser->Active() || ser->IsEmpty())
        return;
    const String serie = ser->Fields(fNIRSER_Serie)->AsString();
    TSerieFormatata s;
    // A text of 16 characters or fewer is taken as an ordinary serial and passed over without a
    // message.
    if (serie.length() <= 16 || !DecodeazaSerieFormatata(serie, s))
        return;
    // When the serial has no readable quantity, 0 is what gets written to all three rows.
    const double q = s.AreCant ? s.Cant : 0;
    Edit(ser);
    ser->Fields(fNIRSER_CantNir)->SetAsFloat(q);
    Post(ser);
    Edit(st);
    st->Fields(fNIRSTOC_CantNir)->SetAsFloat(q);
    Post(st);
    if (l->Locate("CodIntr1", st->Fields(fNIRSTOC_CodIntr1)->AsVariant(), {}))
    {
        Edit(l);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(q);
        l->Fields(fINTRARI1_TG)->SetAsDateTime(s.Expira);
        Post(l);
    }
}

// Expects the serial's code in the first column and the lot's text in the second. A null data set
// is ignored.
void TFrmIntrari::ImportaSeriePeLot(TDataSet *DataSet)
{
    if (DataSet)
        SerieDinLot(DataSet->Fields(0)->AsLargeInt(), DataSet->Fields(1)->AsString());
}

void TFrmIntrari::SerieDinLot(int64_t CodSerie, const String &Lot)
{
    TDataSet *l = Modul()->Intrari1, *st = Modul()->NirStoc, *ser = Modul()->NirSer;
    if (!st->Active() || !st->Locate("CodIntr1", l->Fields(fINTRARI1_CodIntr1)->AsVariant(), {}))
        return;
    const int64_t tip = st->Fields(fNIRSTOC_TipSerie)->AsLargeInt();
    const double cant = st->Fields(fNIRSTOC_CantNir)->AsFloat();
    // Serial type 1 is accepted only for a quantity of exactly 1: a line of 3 gets no serial row
    // from a lot. Other non-zero types take the line's whole quantity.
    if (tip == 0 || (tip == 1 && cant != 1))
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CODSERIE FROM <OWNER>.NSERII WHERE CODSERIE = " + IntToStr(CodSerie));
    q.Open();
    ser->Append();
    ser->Fields(fNIRSER_CodNirStoc)->SetValue(st->Fields(fNIRSTOC_CodNirStoc)->Value());
    ser->Fields(fNIRSER_CantNir)->SetAsFloat(cant);
    ser->Fields(fNIRSER_Serie)->SetAsString(Lot);
    // The code is kept only if it exists in NSERII. Code 500 stays 500 when found and becomes -1
    // otherwise, while the lot's text is stored in both cases.
    ser->Fields(fNIRSER_CodSerie)->SetAsLargeInt(q.IsEmpty() ? -1 : q.Fields(0)->AsLargeInt());
    // The document's date serves as the production date only with DataProd at 3 and a date that is
    // filled in.
    if (DataProd == 3 && Modul()->IntrTable->Fields(fINTRARI_DataDoc)->AsDateTime() != 0)
        ser->Fields(fNIRSER_DataProd)->SetAsDateTime(Modul()->IntrTable->Fields(fINTRARI_DataDoc)->AsDateTime());
    Post(ser);
}
