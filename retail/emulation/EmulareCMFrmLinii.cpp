// A chosen article written as a receipt line: the line increased or appended, its unit and packaging, its price,
// its quantity within the real stock locked on the server, the asked price and the receipt's discount.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/emulation/EmulareCMDB.h"

#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace
{
// Returns null both for a null dataset and for a column the row lacks. The rows handed to
// DoSelectArt come from queries with different column lists (UMAMBALARE exists just in the
// packaging ones), so an absent column is a normal case here and not an error.
TField *CampRand(TDataSet *d, const char *Nume)
{
    return d ? d->FindField(Nume) : nullptr;
}
// Reads a missing column, a null and a stored 0 alike as 0, so the callers use 0 as "no code" and
// fall through to their next source.
int64_t CodRand(TDataSet *d, const char *Nume)
{
    TField *f = CampRand(d, Nume);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
// Same convention as CodRand: no value counts as 0. GetInfoUMAmbalare relies on it when it turns a
// parity of 0 into 1.
double NrRand(TDataSet *d, const char *Nume)
{
    TField *f = CampRand(d, Nume);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
String TextRand(TDataSet *d, const char *Nume)
{
    TField *f = CampRand(d, Nume);
    return f ? f->AsString() : String();
}

void Avertizare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// PesteStoc puts the quantity in place of the %s, so a changed wording has to keep that marker.
const char *const MesajPesteStoc = "Cantitatea preluata este mai mare decat stocul real la aceasta (%s) ## Voi prelua "
                                   "in limita stocului disponibil";
const char *const MesajFaraStoc = "Datorita lucrului in retea, stocul la aceasta pozitie  nu mai este disponibil";

String PesteStoc(double Disponibil)
{
    // Two decimals at least and three at most, with the point as separator whatever the regional
    // settings: 2.5 gives 2.50 and 2.125 gives 2.125.
    return StringReplace(MesajPesteStoc, "%s", FormatFloat("0.00#", Disponibil, InvariantFormatSettings()), {});
}

// The packaging of a line: its unit (0 none), name and parity.
struct TAmbalaj
{
    int64_t Unitate = 0;
    String Den;
    // The neutral parity: multiplying or dividing by it leaves a quantity unchanged, which is what
    // a line without packaging needs.
    double Paritate = 1;
};

// The packaging of the article marked for receipts (bit 65536 of IMPLICITTIPDOC), when it has one.
bool AmbalajRetail(int64_t CodObiect, TAmbalaj &a)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Decides where the bit is tested. With a non-empty cast text the statement brings
    // IMPLICITTIPDOC along and the loop checks it; otherwise BITAND in the WHERE clause has
    // already filtered the rows. Both ways must keep testing the same bit.
    const bool pg = !SQL_Cast_AsVarchar().isEmpty();
    q.SetSQLText(String("SELECT U1.CODUM1, U1.DEN_UM1, U1.PARITATE") + (pg ? ", A.IMPLICITTIPDOC" : "") +
                 " FROM <OWNER>.NARTAMB A, <OWNER>.NUM1 U1 WHERE U1.CODUM1 = A.UMSEC AND A.CODOBIECT = " +
                 IntToStr(CodObiect) + (pg ? "" : " AND BITAND(A.IMPLICITTIPDOC, 65536) = 65536") +
                 " ORDER BY A.CODNARTAMB");
    q.Open();
    // The rows come in CODNARTAMB order and the first one that qualifies wins, even if several are
    // marked. When none qualifies, the caller's structure is left untouched.
    for (q.First(); !q.Eof(); q.Next())
    {
        // A value of 65537 holds the bit and is accepted, while 1 gives 0 and is skipped.
        if (pg && (int64_t(std::trunc(q.FieldByName("IMPLICITTIPDOC")->AsFloat())) & 65536) == 0)
            continue;
        a.Unitate = q.FieldByName("CODUM1")->AsLargeInt();
        a.Den = q.FieldByName("DEN_UM1")->AsString();
        a.Paritate = q.FieldByName("PARITATE")->AsFloat();
        return true;
    }
    return false;
}

// The packaging of the chosen row: the scanned packaging, else the article's storage unit, then the one marked for
// receipts in place of either.
TAmbalaj GetInfoUMAmbalare(TDataSet *Rand, TDataSet *Luna, int64_t CodObiect)
{
    TAmbalaj a;
    if (CampRand(Rand, "UMAmbalare"))
    {
        a.Unitate = CodRand(Rand, "UMAmbalare");
        a.Den = TextRand(Rand, "Den_UMAMB");
        a.Paritate = NrRand(Rand, "ParitateAmb");
    }
    // Runs when the row has no packaging column and also when it has one holding 0 or null.
    if (a.Unitate == 0 && Luna)
    {
        a.Unitate = CodRand(Luna, "UmAmbalare");
        a.Den = TextRand(Luna, "Den_UMAMB");
        a.Paritate = NrRand(Luna, "ParitateAmb");
    }
    if (a.Paritate == 0)
        a.Paritate = 1;
    // Read into a separate structure, so that the packaging found above survives when the article
    // has none marked for receipts.
    TAmbalaj r;
    if (AmbalajRetail(CodObiect, r))
        a = r;
    // Without a unit, a leftover parity must not scale quantities or prices, so it goes back to 1.
    if (a.Unitate == 0)
        a.Paritate = 1;
    return a;
}

// The price stored for this packaging under the given price record. No row and a null price both
// give 0, which DoSelectArt takes as "no own price" and answers by multiplying the base price by
// the parity.
double GetPretAmbalare(int64_t CodPretM, int64_t Unitate)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT PA.LEI FROM <OWNER>.PRETMAMB PA, <OWNER>.NARTAMB NA WHERE PA.CODPRETM = " +
                 IntToStr(CodPretM) + " AND PA.CODAMB = NA.CODAMB AND NA.UMSEC = " + IntToStr(Unitate));
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
}
} // namespace

// The quantity waiting in the caption of ECant, where PrelCodBare writes it with the same
// invariant settings; reading it with regional ones could misread the decimal point. Unreadable
// text and 0 count as 1, while a negative number is returned as it is.
double TEmulareFrm::CantitateScanata() const
{
    double q = 0;
    if (!TryStrToFloat(Trim(ECant->Caption()), q, InvariantFormatSettings()) || q == 0)
        return 1;
    return q;
}

// Lets the user edit one column of the current line through DSEmulare1. The value goes straight
// into the dataset, so the callers treat 1 as accepted and undo the column with CancelModiField on
// any other result. CuInfo adds the article's stock information to the panel.
int TEmulareFrm::CereValoareLinie(const String &Coloana, const String &Text, bool CuInfo)
{
    TScreen *s = Screen;
    // Without a Screen object the size falls back to 1024 x 768, which makes the two derived
    // arguments 362 and 384.
    const int w = s ? s->Width() : 1024, h = s ? s->Height() : 768;
    TOnInfoText info;
    if (CuInfo)
        info = [this](TRichEdit *re) { GetInfoStocArticol(re); };
    return TQlvDataPanelFrm::Execute(this, DSEmulare1, Coloana, Text, info, (w - 300) / 2, h / 2, "Emulare", nullptr,
                                     false, false, false, String(), nullptr, false);
}

// Writes the discount on the current line and posts it. Edit is called just when the line is not
// already being changed. The line is out of edit mode afterwards, so code that goes on writing
// fields must call Edit again, as DoSelectArt does when replacing an article.
void TEmulareFrm::SetDiscount(double Valoare)
{
    TDataSet *l = Modul()->Emulare1;
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    l->Fields(fEMULARE1_Discount)->SetAsFloat(Valoare);
    l->Post();
}

// Takes one of three routes: replaces the article on the current line (SchimbaArticol), raises the
// quantity of a line that already has it, or appends a line. The first and third then share the
// same filling of fields, which ends in DoPreiaCantitate. The scanner and the selection window
// both end up here with a row in the same column layout.
void TEmulareFrm::DoSelectArt(TDataSet *DataSet)
{
    TEmulareDB *m = Modul();
    if (!m || !DataSet)
        return;
    TDataSet *l = m->Emulare1;
    // The kind set by the scan queries: 0 a stock position, 1 a service, 2 an article without
    // stock. The stock test below applies to 0 alone, because the other two arrive with STOC 0 by
    // construction.
    const int32_t tipRand = int32_t(CodRand(DataSet, "TipArticol"));
    // 1.
    if (NrRand(DataSet, "Stoc") <= 0 && tipRand == 0 && !AllowVanzareStocNegativ)
        return;
    // 2.
    if (SchimbaArticol)
        SetDiscount(0);
    // 3.
    const int64_t obiect = CodRand(DataSet, "CodObiect");
    // Marks the takeover as running. The destructor of Preluare clears this flag and FromAppend on
    // each way out, early returns and exceptions included.
    inPreluare = true;
    struct Preluare
    {
        TEmulareFrm *f;
        ~Preluare()
        {
            f->inPreluare = false;
            f->FromAppend = false;
        }
    } preluare{this};
    // Positions the article's record in KConst; luna reads that record for VAT, units, default
    // account and type, so nothing can be filled in without it.
    if (!KConst || !KConst->SetInfoObiectLuna(obiect))
        return;
    TDataSet *luna = KConst->GetNArtObjLuna();
    // 4.
    FromAppend = true;
    bool pretStabilit = false;
    bool marire = false;
    double q = 0;
    // Merging with an existing line needs the setting, a scan and a non-empty receipt. Locate
    // stands last because it moves the cursor: on success the line found is the current one, which
    // the increase below edits. It matches by article alone, not by price or stock position.
    if (!SchimbaArticol && KConst->GetConstObj("ScanArtCrescCantLin", true)->AsInteger() == 1 && !l->IsEmpty() && inScanareCodbare &&
        l->Locate("CodObiect", Variant(static_cast<long long>(obiect))))
    {
        q = 0;
        // Unlike CantitateScanata there is no default of 1: unreadable text leaves marire false
        // and the article gets a line of its own.
        marire = TryStrToFloat(Trim(ECant->Caption()), q, InvariantFormatSettings());
    }
    // The closing step shared by the increase, the normal end and the exception path. It drops
    // FromAppend first, then asks the price and applies the discount unless pretStabilit says the
    // line already has them.
    auto final = [&]
    {
        FromAppend = false;
        if (!pretStabilit)
        {
            DoPreiaPretVanzare();
            // The receipt's single discount wins over the partner's: with 5 and 10 the line gets
            // 5. They are not added up, and when both are 0 the line's discount is left alone.
            if (DiscUnicBon != 0)
                SetDiscount(DiscUnicBon);
            else if (DiscountPart != 0)
                SetDiscount(DiscountPart);
            if (DocArtObj)
                DocArtObj->CheckTaxeFacturabile(false);
        }
    };
    if (SchimbaArticol)
    {
        // The lock is released while the line still describes the old article; the steps below
        // overwrite the type, article and stock position it is judged by.
        if (l->Fields(fEMULARE1_TipLinie)->AsString() == "=")
        {
            UnLockStocCantEmul(l->Fields(fEMULARE1_CodEmulare1)->AsLargeInt());
            UpdateStocLocalCantReal();
        }
        l->Edit();
    }
    else if (marire)
    {
        const TAmbalaj a = GetInfoUMAmbalare(DataSet, luna, obiect);
        l->Edit();
        // Converts packagings into the article's unit: 2 scanned with a parity of 6 add 12. With
        // the option off, q is added as it stands.
        if (UMAmbToUMP)
            q *= a.Paritate;
        const bool dinStoc = l->Fields(fEMULARE1_TipLinie)->AsString() == "=" &&
                             l->Fields(fEMULARE1_FaraStoc)->AsInteger() != 1;
        if (dinStoc)
        {
            // the increase takes no more than the position still has, and the lock follows the line's quantity
            double disponibil = AllowVanzareStocNegativ
                                    ? q
                                    : GetStocRealEmul(l->Fields(fEMULARE1_CodObiect)->AsLargeInt(),
                                                      l->Fields(fEMULARE1_CodGest)->AsLargeInt(),
                                                      l->Fields(fEMULARE1_CodIoArt)->AsLargeInt(),
                                                      l->Fields(fEMULARE1_PretNirStoc)->AsFloat()) /
                                          std::max(1e-9, l->Fields(fEMULARE1_Paritate)->AsFloat());
            if (disponibil < 0)
                disponibil = 0;
            // The stock is divided by the line's parity so both sides are in the line's unit: a
            // stock of 10 with parity 4 leaves 2.5, so a request for 3 is cut to 2.5. The 1e-9
            // floor keeps a parity of 0 from causing a division by zero.
            if (q > disponibil)
            {
                Avertizare(disponibil != 0 ? PesteStoc(disponibil) : String(MesajFaraStoc));
                q = disponibil;
            }
        }
        l->Fields(fEMULARE1_Cant)->SetAsFloat(l->Fields(fEMULARE1_Cant)->AsFloat() + q);
        l->Post();
        if (dinStoc)
        {
            // Locks the line's whole new quantity, not just the increase, converted to the
            // article's unit: 4.5 on the line with parity 4 locks 18.
            LockStocCantEmul(l->Fields(fEMULARE1_CodEmulare1)->AsLargeInt(), l->Fields(fEMULARE1_CodObiect)->AsLargeInt(),
                             l->Fields(fEMULARE1_CodGest)->AsLargeInt(), l->Fields(fEMULARE1_CodIoArt)->AsLargeInt(),
                             l->Fields(fEMULARE1_PretNirStoc)->AsFloat(),
                             l->Fields(fEMULARE1_Cant)->AsFloat() * l->Fields(fEMULARE1_Paritate)->AsFloat());
            UpdateStocLocalCantReal();
        }
        // The line keeps the price and discount it already had, so the closing step skips both.
        pretStabilit = true;
        final();
        return;
    }
    else
    {
        l->Append();
        // Leaves without the closing step, since there is no new line to price; otherwise the
        // question and the discount would land on another line.
        if (l->State() != dsInsert)
            return; // the line limit refused it
    }
    try
    {
        // 5.
        l->Fields(fEMULARE1_CodObiect)->SetAsLargeInt(obiect);
        l->Fields(fEMULARE1_DenObiect)->SetAsString(TextRand(DataSet, "DenObiect"));
        l->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(CodRand(DataSet, "CodIoArt"));
        l->Fields(fEMULARE1_CodGest)->SetAsLargeInt(CodRand(DataSet, "CodGest"));
        l->Fields(fEMULARE1_CodClasa)->SetAsLargeInt(GetClasaOfObj(int32_t(obiect)));
        // 6.
        if (tipRand == 2)
        {
            // Rows of this kind come with account and store 0, so the article's defaults fill them
            // in. A value the row does bring is kept.
            if (l->Fields(fEMULARE1_CodIoArt)->AsLargeInt() == 0)
                l->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(CodRand(luna, "ContImplicit"));
            if (l->Fields(fEMULARE1_CodGest)->AsLargeInt() == 0)
                l->Fields(fEMULARE1_CodGest)->SetAsLargeInt(CodRand(luna, "GestImplicita"));
        }
        // 7.
        l->Fields(fEMULARE1_ProcTVA)->SetAsFloat(NrRand(luna, "Procent"));
        l->Fields(fEMULARE1_Promotie)->SetAsInteger(int32_t(CodRand(luna, "Promotie")));
        // 8.
        const TAmbalaj a = GetInfoUMAmbalare(DataSet, luna, obiect);
        double pret = NrRand(DataSet, "Pret");
        // The price follows the unit. In the article's own unit the row's price stands. In a
        // packaging, its own price comes first, raised by VAT when GetTipPretMultiplu is 2, else
        // base price times parity. With base 2.50 and parity 6 the line gets 15.00; an own price
        // of 14 gives 14.00, or 16.66 with 19 percent VAT added.
        if (a.Unitate == 0 || UMAmbToUMP)
        {
            l->Fields(fEMULARE1_UmSec)->SetAsLargeInt(CodRand(luna, "UmSec"));
            l->Fields(fEMULARE1_DenUM)->SetAsString(TextRand(luna, "Den_UM1"));
            l->Fields(fEMULARE1_Paritate)->SetAsFloat(1);
        }
        else
        {
            l->Fields(fEMULARE1_UmSec)->SetAsLargeInt(a.Unitate);
            l->Fields(fEMULARE1_DenUM)->SetAsString(a.Den);
            l->Fields(fEMULARE1_Paritate)->SetAsFloat(a.Paritate);
            const double pa = GetPretAmbalare(CodRand(DataSet, "CodPretM"), a.Unitate);
            if (pa != 0)
                pret = GetTipPretMultiplu() == 2 ? pa * (1 + NrRand(luna, "Procent") / 100) : pa;
            else
                pret = pret * a.Paritate;
        }
        // 9.
        pret = QlvRound(pret, 2);
        // Both fields start from the same rounded value; DoPreiaPretVanzare later lets the user
        // change Pret.
        l->Fields(fEMULARE1_PretArt)->SetAsFloat(pret);
        l->Fields(fEMULARE1_Pret)->SetAsFloat(pret);
        // 10.
        l->Fields(fEMULARE1_PretNirStoc)->SetAsFloat(NrRand(DataSet, "PretNirStoc"));
        if (CampRand(DataSet, "CodExtern"))
            l->Fields(fEMULARE1_CodExtern)->SetAsString(TextRand(DataSet, "CodExtern"));
        if (CampRand(DataSet, "CodIntern"))
            l->Fields(fEMULARE1_CodIntern)->SetAsString(TextRand(DataSet, "CodIntern"));
        // 11.
        const int64_t tipLuna = CodRand(luna, "TipArticol");
        // Uses the type from the article's record, not the one from the row. The mark chosen here
        // decides in DoPreiaCantitate whether stock is checked: "S" lines skip it, "=" lines go
        // through it unless FaraStoc is 1.
        if (tipLuna == 0 || tipLuna == 2)
            l->Fields(fEMULARE1_TipLinie)->SetAsString("=");
        else
        {
            l->Fields(fEMULARE1_TipLinie)->SetAsString("S");
            l->Fields(fEMULARE1_ContServ)->SetAsString(TextRand(luna, "ContServiciu"));
            if (GestServValidare != 2)
                l->Fields(fEMULARE1_CodGest)->SetAsLargeInt(CodRand(luna, "GestImplicita"));
        }
        // The line may still be marked "=", so this flag is what keeps it away from the stock
        // check and the lock.
        if (tipRand == 2)
            l->Fields(fEMULARE1_FaraStoc)->SetAsInteger(1);
        // 12.
        if (KConst->SetRecordNartObj(obiect))
            if (const double cv = NrRand(KConst->GetNArtObj(), "CantVanz"); cv != 0)
                l->Fields(fEMULARE1_Cant)->SetAsFloat(cv);
        // 13.
        DoPreiaCantitate(DataSet, a.Paritate);
    }
    catch (...)
    {
        final();
        throw;
    }
    final();
}

// Chooses the quantity route from what the line says, so type, FaraStoc, unit, parity, store,
// account and stock price must be written before the call. ParitateAmb is passed separately
// because the line's own parity is 1 once a packaging has been converted.
void TEmulareFrm::DoPreiaCantitate(TDataSet *Rand, double ParitateAmb)
{
    TDataSet *l = Modul()->Emulare1;
    if (l->Fields(fEMULARE1_TipLinie)->AsString() == "S" || l->Fields(fEMULARE1_FaraStoc)->AsInteger() == 1)
        DoPreiaCantServiciu(Rand, ParitateAmb);
    else
        DoPreiaCantDinStoc(ParitateAmb);
    Posteaza();
}

// The quantity for services and articles without stock: scanned, asked for or the default, with no
// stock limit and no lock.
void TEmulareFrm::DoPreiaCantServiciu(TDataSet *Rand, double ParitateAmb)
{
    TDataSet *l = Modul()->Emulare1;
    // The zero stock warning is for rows of kind 2 with the option on; services do not trigger it.
    const bool faraStoc = CodRand(Rand, "TipArticol") == 2 && AvertizareArtFaraStoc;
    const String text = "Cantitate|" + l->Fields(fEMULARE1_DenUM)->AsString();
    if (inScanareCodbare)
    {
        // Written before the question, so the panel opens with the scanned quantity: 2 packagings
        // with parity 6 show 12 when they are converted.
        l->Fields(fEMULARE1_Cant)->SetAsFloat(CantitateScanata() * (UMAmbToUMP ? ParitateAmb : 1));
        if (CereCantLaScanare)
        {
            if (CereValoareLinie("Cant", text, true) == 1)
                Posteaza();
            else
                CancelModiField(fEMULARE1_Cant);
        }
        if (faraStoc)
            Avertizare("Atentie, articolul are stoc ZERO !");
        return;
    }
    if (CereCantLaEmulare)
    {
        if (CereValoareLinie("Cant", l->Fields(fEMULARE1_DenObiect)->AsString(), true) == 1)
        {
            Posteaza();
            if (faraStoc)
                Avertizare("Atentie, articolul are stoc ZERO !");
        }
        else
            CancelModiField(fEMULARE1_Cant);
        return;
    }
    l->Fields(fEMULARE1_Cant)->SetAsFloat(CantImplicitaEmulare);
    if (faraStoc)
        Avertizare("Atentie, articolul are stoc ZERO !");
}

// The quantity for lines taken from stock. It is settled first, then limited to the real stock and
// at last locked, since the lock is computed from the line's final quantity.
void TEmulareFrm::DoPreiaCantDinStoc(double ParitateAmb)
{
    TDataSet *l = Modul()->Emulare1;
    // A lambda and not a value, so the stock is read when needed: after the question has been
    // answered, as other tills may sell while the panel is open.
    auto real = [l]
    {
        return GetStocRealEmul(l->Fields(fEMULARE1_CodObiect)->AsLargeInt(), l->Fields(fEMULARE1_CodGest)->AsLargeInt(),
                               l->Fields(fEMULARE1_CodIoArt)->AsLargeInt(), l->Fields(fEMULARE1_PretNirStoc)->AsFloat());
    };
    // Locks in the article's unit: 3 on the line with parity 6 locks 18. It reads the fields of
    // the current line, so Cant must already hold the limited quantity.
    auto blocheaza = [this, l]
    {
        LockStocCantEmul(l->Fields(fEMULARE1_CodEmulare1)->AsLargeInt(), l->Fields(fEMULARE1_CodObiect)->AsLargeInt(),
                         l->Fields(fEMULARE1_CodGest)->AsLargeInt(), l->Fields(fEMULARE1_CodIoArt)->AsLargeInt(),
                         l->Fields(fEMULARE1_PretNirStoc)->AsFloat(),
                         l->Fields(fEMULARE1_Cant)->AsFloat() * l->Fields(fEMULARE1_Paritate)->AsFloat());
        UpdateStocLocalCantReal();
    };
    // A scan asks for the quantity just when both options are on; a manual choice depends on
    // CereCantLaEmulare alone.
    const bool conditieScanare = inScanareCodbare ? CereCantLaScanare : true;
    if (CereCantLaEmulare && conditieScanare)
    {
        if (CereValoareLinie("Cant", "Cantitate|" + l->Fields(fEMULARE1_DenUM)->AsString(), true) != 1)
        {
            CancelModiField(fEMULARE1_Cant);
            return;
        }
        // When selling below zero is allowed, the available quantity is the requested one, so the
        // comparison below cannot reduce it.
        double disponibil = AllowVanzareStocNegativ ? l->Fields(fEMULARE1_Cant)->AsFloat() : real();
        if (disponibil < 0)
            disponibil = 0;
        if (disponibil == 0)
        {
            l->Fields(fEMULARE1_Cant)->SetAsFloat(0);
            Avertizare(MesajFaraStoc);
            // The lock is released before Cancel, while the line's code can still be read from the
            // current record.
            UnLockStocCantEmul(l->Fields(fEMULARE1_CodEmulare1)->AsLargeInt());
            UpdateStocLocalCantReal();
            l->Cancel();
            return;
        }
        if (l->Fields(fEMULARE1_Cant)->AsFloat() > disponibil)
        {
            Avertizare(PesteStoc(disponibil));
            l->Fields(fEMULARE1_Cant)->SetAsFloat(disponibil);
        }
        Posteaza();
        blocheaza();
        return;
    }
    double cerut = inScanareCodbare ? CantitateScanata() : CantImplicitaEmulare;
    if (UMAmbToUMP)
        cerut *= ParitateAmb;
    if (cerut <= 0)
        return;
    // the real stock is in the article's unit already: a packaging converted into it is not multiplied again
    double disponibil = AllowVanzareStocNegativ ? cerut : real();
    if (disponibil < 0)
        disponibil = 0;
    // With conversion on, 2 packagings of 6 ask for 12; if the stock is 10, the line takes 10 and
    // the message shows 10.00.
    if (cerut > disponibil)
    {
        l->Fields(fEMULARE1_Cant)->SetAsFloat(disponibil);
        Avertizare(disponibil != 0 ? PesteStoc(disponibil) : String(MesajFaraStoc));
    }
    else
        l->Fields(fEMULARE1_Cant)->SetAsFloat(cerut);
    blocheaza();
}

// Lets the user change the price of the current line. It runs from the closing step of
// DoSelectArt, so the unit shown in the question is already on the line.
void TEmulareFrm::DoPreiaPretVanzare()
{
    TDataSet *l = Modul()->Emulare1;
    if (l->IsEmpty())
        return;
    // With 1 the price is asked for each line and with 3 just when it is 0, so a line priced 4.50
    // passes without a question. Other values ask nothing.
    const bool cere = CerePretLaEmulare == 1 || (CerePretLaEmulare == 3 && l->Fields(fEMULARE1_Pret)->AsFloat() == 0);
    if (!cere)
        return;
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    if (CereValoareLinie("Pret", "Pret|" + l->Fields(fEMULARE1_DenUM)->AsString(), false) == 1)
    {
        // The flag is up just while the accepted price is posted, and Reset lowers it even if
        // Posteaza throws.
        flgSkipDataChange = true;
        struct Reset
        {
            bool &f;
            ~Reset() { f = false; }
        } reset{flgSkipDataChange};
        Posteaza();
    }
    else
        CancelModiField(fEMULARE1_Pret);
}
