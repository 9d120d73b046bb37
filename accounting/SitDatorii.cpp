// The debt situation of a partner over the monthly partner balances.
#include "accounting/SitDatorii.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// The balance of the latest month not after Luna (year * 12 + month) of the kind (-1: client less supplier).
double Sold(int64_t Partener, int64_t Moneda, int64_t Locatie, int Tip, int Luna)
{
    const String p = IntToStr(Partener);
    // Locatie 0 picks the rows whose CODAGENDA is null or 0; it does not add up the rows of the
    // locations.
    String cond = "CODPART = " + p + " AND COALESCE(CODAGENDA, 0) = " + IntToStr(Locatie);
    if (Moneda != 0)
        cond += " AND MONEDA = " + IntToStr(Moneda);
    // Without a currency the SOLDLEI amounts of all currencies are summed; with one, only that
    // currency's SOLDVALUTA.
    const String valoare = Moneda != 0 ? "SOLDVALUTA" : "SOLDLEI";
    // For Tip -1 both kinds are read and those with TIPSOLD 1 change sign: a client balance of 500
    // and a supplier balance of 200 give 300.
    const String semn = Tip < 0 ? "CASE WHEN COALESCE(TIPSOLD, 0) = 1 THEN -" + valoare + " ELSE " + valoare + " END"
                                : valoare;
    if (Tip >= 0)
        cond += " AND COALESCE(TIPSOLD, 0) = " + IntToStr(Tip);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    // The subquery repeats the same conditions, so the latest month is looked for among the very
    // rows to be summed. Asked for March 2024 (24291) when the last rows are from January (24289),
    // it uses January. With no rows at all the sum is null and COALESCE makes it 0.
    q.SetSQLText("SELECT COALESCE(SUM(" + semn + "), 0) FROM <OWNER>.SOLDPARTLUNA WHERE " + cond +
                 " AND AN * 12 + LUNA = (SELECT MAX(AN * 12 + LUNA) FROM <OWNER>.SOLDPARTLUNA WHERE " + cond +
                 " AND AN * 12 + LUNA <= " + IntToStr(Luna) + ")");
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}

// The client credit of the monthly record in force (of the location when one is given).
double Credit(int64_t Partener, int64_t Locatie, int Luna)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    // Once a location is given, its own record is read and Partener plays no part.
    const String t = Locatie ? "<OWNER>.NAGENDA1 WHERE CODAGENDA = " + IntToStr(Locatie)
                             : "<OWNER>.NPART1 WHERE CODPART = " + IntToStr(Partener);
    // Sorted with the newest start first, so the first row is the record in force at Luna. No row
    // means a credit of 0.
    q.SetSQLText("SELECT CREDITCLIENT FROM " + t + " AND ANSTART * 12 + LUNASTART <= " + IntToStr(Luna) +
                 " ORDER BY ANSTART * 12 + LUNASTART DESC");
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}

String Nume(int64_t Partener)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT DEN_PART FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(Partener));
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

TLabel *Eticheta(TForm *f, const char *Name, int T)
{
    auto *l = new TLabel(f);
    l->SetName(Name);
    l->SetParent(f);
    l->SetBounds(12, T, 400, 18);
    return l;
}
} // namespace

TDatoriiPartener CSitDatorii::GetDatoriiPartener(TTipDatorii Tip, int64_t Partener, int64_t Moneda, TDateTime Data,
                                                 bool ShowForm, int64_t Locatie, bool DoarTip, bool LimitaCredit)
{
    // Starts with Calculat false, which is what the two early returns below hand back after their
    // message.
    TDatoriiPartener r;
    if (Partener == 0)
    {
        qlvdata::ShowMessage("Nu ai selectat partenerul ...", "Eroare", qlvdata::TMsgDlgKind::Error);
        return r;
    }
    // A date value of 0 stands for a date not filled in.
    if (static_cast<double>(Data) == 0)
    {
        qlvdata::ShowMessage("Introdu data document !!", "Eroare", qlvdata::TMsgDlgKind::Error);
        return r;
    }
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Data, an, luna, zi);
    // The day is dropped, because balances are kept by month: 5 and 28 March 2024 both give 2024 *
    // 12 + 3 = 24291.
    const int l = an * 12 + luna;
    r.Calculat = true;
    // The enum value goes straight into the query as TIPSOLD, so Client must stay 0 and Furnizor
    // 1.
    r.Sold = Sold(Partener, Moneda, Locatie, int(Tip), l);
    // With DoarTip the first result is reused and the second query is spared.
    r.SoldComercial = DoarTip ? r.Sold : Sold(Partener, Moneda, Locatie, -1, l);
    if (Tip == TTipDatorii::Client)
    {
        r.CreditAcordat = Credit(Partener, Locatie, l);
        // A credit of 0 means no limit. The test is strict: with a credit of 1000, a balance of
        // 1000 passes and 1000.01 is over. CreditAcordat is filled in even when LimitaCredit is
        // off, so the form can still show it.
        r.Depasit = LimitaCredit && r.CreditAcordat > 0 && r.Sold > r.CreditAcordat;
    }
    if (ShowForm)
    {
        // The form has no owner, so the pointer frees it when the block ends. Its labels are
        // filled before ShowModal, which waits until it is closed.
        std::unique_ptr<TFrmSitDatorii> f(new TFrmSitDatorii(nullptr));
        f->Arata(Nume(Partener), Data, r);
        f->ShowModal();
    }
    return r;
}

TFrmSitDatorii::TFrmSitDatorii(TComponent *AOwner) : TForm(AOwner)
{
    SetName("FrmSitDatorii");
    SetCaption("Situatia datoriilor");
    SetBounds(100, 100, 430, 190);
    LPartener = Eticheta(this, "LPartener", 10);
    LSold = Eticheta(this, "LSold", 36);
    LSoldComercial = Eticheta(this, "LSoldComercial", 60);
    LCredit = Eticheta(this, "LCredit", 84);
    LDepasit = Eticheta(this, "LDepasit", 108);
    auto *ok = new TButton(this);
    ok->SetName("BOk");
    ok->SetParent(this);
    ok->SetCaption("OK");
    ok->SetBounds(330, 140, 80, 26);
    ok->SetModalResult(mrOk);
    // Lets Esc close the window as well.
    ok->SetCancel(true);
}

void TFrmSitDatorii::Arata(const String &Partener, TDateTime Data, const TDatoriiPartener &D)
{
    LPartener->SetCaption(Partener + " la " + DateToStr(Data));
    LSold->SetCaption("Sold: " + FormatFloat("#,##0.00", D.Sold));
    LSoldComercial->SetCaption("Sold comercial: " + FormatFloat("#,##0.00", D.SoldComercial));
    LCredit->SetCaption("Credit acordat: " + FormatFloat("#,##0.00", D.CreditAcordat));
    // An empty caption hides the warning while the limit is kept.
    LDepasit->SetCaption(D.Depasit ? "Limita de credit depasita" : String());
}
