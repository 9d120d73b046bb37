// The sales window's rates and currencies: the document's rate and the conversion rate from a bank's quotation
// (the partner's conversion mark-up on the conversion rate only), the conversion rate filled on its own for an
// invoice in lei with prices in currency, the currency guarded on documents involved in other transactions, the
// conversion currencies limited to the firm's list of the month, the banks' and registration kinds' lookups and
// the manual number button.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "framework/data/Rotunjiri.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

using iesirifrm::In;

using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// Gives the document date as day.month.year text, the form in which CursBanca passes it to
// GetCursMoneda.
String DataText(TDataSet *h)
{
    return FormatDateTime("dd.mm.yyyy", h->Fields(fIESIRI_Datadoc)->AsDateTime());
}

// The conversion currencies of the working month (the first column of each row).
void ValoriMonedaFactInValuta(TMemTable &Valori)
{
    // Without g_AnLuna an empty TAnLuna is used, so the constant is still asked for instead of a
    // null pointer being followed.
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    GetValConstantaInCursor("MONEDAFACTINVALUTA", lucru.An, lucru.Luna, Valori);
}
} // namespace

// Creates the rate controls and wires the handlers. PMoneda, BMoneda, BMonedaTransf and BDocManual
// must exist before this runs, because they are used here without a null test.
void TFrmIesiri::CreeazaComenziCurs()
{
    RCurs = iesirifrm::Camp(this, PMoneda, "RCurs", "Curs", 220, 2, 66);
    BBanca = intrarifrm::Buton(this, PMoneda, "BBanca", "...", 288, 2, 20);
    BBanca->SetHint("Banca pentru preluare curs vanzare");
    BCursTransf = intrarifrm::Buton(this, PMoneda, "BCursTransf", "...", 310, 2, 20);
    BCursTransf->SetHint("Banca pentru preluare curs vanzare");
    BBanca->OnClick = [this](TObject *s) { BBancaClick(s); };
    BCursTransf->OnClick = [this](TObject *s) { BCursTransfClick(s); };
    BMoneda->OnClick = [this](TObject *s) { BMonedaClick(s); };
    BMonedaTransf->OnClick = [this](TObject *s) { BMonedaTransfClick(s); };
    BDocManual->OnClick = [this](TObject *s) { BDocManualClick(s); };

    // The connection is supplied by a lambda, so Qlv32_MainSQLConnection is read when the lookup
    // asks for it and not while the window is being built.
    DCBank = new TCardLookup<TDBNBanci>(
        this, "DCBank", DBNBanci, &TDBNBanci::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBNBanci *m) { return m->ViewMicBanci; }, FindEditFormClass("TFrmNBanci"));
    DCBank->DupaConectare = [this](TDataSet *) { DCBankConnect(DCBank); };
    // the conversion currencies: a view of their own, without adding or editing from the search
    DCMonedeTransf = new TCardLookup<TDBMonede>(
        this, "DCMonedeTransf", DBMonede, &TDBMonede::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBMonede *m) { return m->ViewMic; }, FindEditFormClass("TFrmMonede"));
    DCMonedeTransf->DupaConectare = [this](TDataSet *) { DCMonedeTransfConnect(DCMonedeTransf); };
    BMonedaTransf->SetLookupSource(DCMonedeTransf);
    dcTipChelt = new TQlvDBDataConnection(this);
    dcTipChelt->SetName("dcTipChelt");
    dcTipChelt->AutoConnect = false;
    dcTipChelt->OnConnect = [this](TObject *s) { dcTipCheltConnect(s); };
}

void TFrmIesiri::DCBankConnect(TObject *)
{
    if (TQlvDBDataViewProps *p = DCBank->Props())
        p->BeforeShowSearch = [](TObject *, TDataSet *DataSet)
        {
            // the search opens on the bank of the conversion rate
            if (DataSet && DataSet->Active())
                DataSet->Locate("CODBANK", Variant(static_cast<long long>(Constanta("BancaCursPUV"))), {});
        };
}

void TFrmIesiri::DCMonedeTransfConnect(TObject *)
{
    if (TQlvDBDataViewProps *p = DCMonedeTransf->Props())
    {
        p->SetEditMode({});
        p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowMonedeTransf(s, d); };
    }
}

void TFrmIesiri::dcTipCheltConnect(TObject *)
{
    // Stand-in: CRM, complaints and attachments (TDBTipChelt): the module of registration kinds is not built; the
    // lookup stays unbound
}

// Returns 0 when GetCursMoneda has no rate, and the callers rely on that 0 to leave the rate field
// alone. The mark-up is a percentage of the rate: a rate of 5 with a partner percentage of 2 gives
// 5 * (1 + 2 / 100) = 5.1.
double TFrmIesiri::CursBanca(int32_t Moneda, int64_t Banca, bool CuMajorare)
{
    TDataSet *h = Antet();
    double curs = GetCursMoneda(Moneda, int32_t(Banca), DataText(h));
    if (curs != 0 && CuMajorare)
        curs *= 1 + GetProcCursTransf(int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt())) / 100;
    return curs;
}

// The sender decides which constant names the default bank and whether a bank is then chosen by
// hand; the field name decides whether the mark-up applies. The two are independent, so a new
// caller has to pass a matching pair.
void TFrmIesiri::SelectCursBanca(TObject *Sender, int32_t MonedaFld, const String &CursFld)
{
    const bool transf = Sender == BCursTransf;
    const int64_t banca = Constanta(transf ? "BancaCursPUV" : "BancaCursTrezor");
    TDataSet *h = Antet();
    // A date of 0 means no date was entered, and a rate cannot be looked up without a day.
    if (h->Fields(fIESIRI_Datadoc)->AsFloat() == 0)
        return;
    const bool majorare = SameText(CursFld, "CursDoc");
    const int32_t moneda = int32_t(h->Fields(MonedaFld)->AsLargeInt());
    // The default bank's rate is written before the search opens, so a cancelled search leaves
    // that rate in the field. A missing default bank or rate skips this step without a message.
    if (banca != 0)
        if (const double curs = CursBanca(moneda, banca, majorare); curs != 0)
        {
            Edit(h);
            h->FieldByName(CursFld)->SetAsFloat(curs);
        }
    if (!transf)
        return;
    // AlegeBancaCurs, when set, takes the place of the search window; 0 from either one means that
    // no bank was chosen.
    const int64_t aleasa = AlegeBancaCurs ? AlegeBancaCurs() : CautaBancaCurs();
    if (aleasa == 0)
        return;
    const double curs = CursBanca(moneda, aleasa, majorare);
    // A chosen bank without a rate is reported, and the field keeps what it held, including the
    // default rate written above.
    if (curs == 0)
    {
        Info("Nu gasesc curs la aceasta banca in moneda selectata");
        return;
    }
    Edit(h);
    h->FieldByName(CursFld)->SetAsFloat(curs);
}

int64_t TFrmIesiri::CautaBancaCurs()
{
    // The lookup is connected first, since its properties are read right after and may be null.
    DCBank->Conecteaza();
    TQlvDBDataViewProps *p = DCBank->Props();
    if (!p)
        return 0;
    QChar k(13);
    if (p->ShowSearch(k, BCursTransf, -1, 0, -1) != mrOk)
        return 0;
    // The bank's code is the first column of the row on which the search was closed.
    return p->View()->Fields(0)->AsLargeInt();
}

void TFrmIesiri::BBancaClick(TObject *Sender)
{
    TDataSet *h = Antet();
    const int64_t cod = h->Fields(fIESIRI_Codies)->AsLargeInt();
    // Both checks come before the header is put into edit, so a settled or regularised document is
    // left untouched.
    if (DocCuObligatiiStinse(TipDoc(), cod, "Document implicat in alte tranzactii.##Nu poti schimba cursul", nullptr,
                             false))
        return;
    if (DocumentRegularizat(TipDoc(), cod, "Nu poti schimba cursul"))
        return;
    // Any sender but BCursTransf takes the treasury bank's rate straight away, without a search; a
    // null sender is replaced by BBanca.
    SelectCursBanca(Sender ? Sender : BBanca, fIESIRI_Moneda, "Curs");
}

void TFrmIesiri::BCursTransfClick(TObject *)
{
    SelectCursBanca(BCursTransf, fIESIRI_Monedatransf, "CursDoc");
    TDataSet *h = Antet();
    // The module's copies are taken from the header after the selection, whether or not a rate was
    // found, so they agree with the fields in each case.
    Modul()->aMonedaTransf = int32_t(h->Fields(fIESIRI_Monedatransf)->AsLargeInt());
    Modul()->aCursDoc = h->FieldByName("CursDoc")->AsFloat();
}

// Fills the conversion rate without asking. It does nothing unless prices are in currency, the
// document is of type 19 or 20 and the table is open and not merely being browsed, so looking
// through documents never changes them.
void TFrmIesiri::SetCursTransformare()
{
    TQlvDBMasterTable *h = Modul() ? Modul()->IesTable : nullptr;
    if (!h || !FactInValuta || !In(TipDoc(), {19, 20}) || (h->Active() && h->NetState() == dsNetBrowse))
        return;
    const int64_t banca = Constanta("BancaCursPUV");
    if (!h->Active() || h->Fields(fIESIRI_Datadoc)->AsFloat() == 0 || banca == 0)
        return;
    const double curs = CursBanca(int32_t(h->Fields(fIESIRI_Monedatransf)->AsLargeInt()), banca, true);
    if (curs == 0)
        return;
    Edit(h);
    // The automatic rate is rounded to 4 decimals: 4.97653 with a mark-up of 2 percent is
    // 5.0760606 and is stored as 5.0761.
    h->FieldByName("CursDoc")->SetAsFloat(QlvRound(curs, 4));
}

void TFrmIesiri::BMonedaClick(TObject *)
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    // Lines already taken over are in the present currency, so one row in IesLink is enough to
    // refuse the change.
    if (t == 26 && Modul()->IesLink && Modul()->IesLink->Active() && Modul()->IesLink->RecordCount() > 0)
    {
        Eroare("Nu se poate schimba moneda deoarece sunt deja peluari in aceasta moneda.");
        // Abort raises a silent exception, which also stops whatever the caller would have done
        // after this handler; a plain return would let it go on.
        Abort();
    }
    if (In(t, {19, 21, 26}) &&
        DocCuObligatiiStinse(t, h->Fields(fIESIRI_Codies)->AsLargeInt(), String(), nullptr, false))
    {
        Eroare("``Document implicat in alte tranzactii. Nu poti schimba moneda ");
        Abort();
    }
}

// Lets the click go on when the month's list has two or more rows, or a single row that is not
// blank. One row of spaces gives n = 1 and an empty trimmed text, so the message is shown and the
// click is aborted.
void TFrmIesiri::BMonedaTransfClick(TObject *)
{
    TMemTable valori(nullptr);
    ValoriMonedaFactInValuta(valori);
    const int n = valori.Active() ? valori.RecordCount() : 0;
    bool deschide = n >= 2;
    if (n == 1)
    {
        valori.First();
        deschide = Trim(valori.Fields(0)->AsString()) != "";
    }
    if (deschide)
        return;
    Info("Nu ai definit in constante moneda pentru preturi in valuta la facturarea in lei");
    Abort();
}

void TFrmIesiri::BeforeShowMonedeTransf(TObject *, TDataSet *DataSet)
{
    if (!DataSet || !DataSet->Active())
        return;
    TMemTable valori(nullptr);
    ValoriMonedaFactInValuta(valori);
    // The column is looked up by name first, then the first column is taken. With neither, permisa
    // refuses every currency and the search is left empty.
    TField *v = valori.Active() ? valori.FindField("Valoare") : nullptr;
    if (!v)
        v = valori.Active() && valori.FieldCount() > 0 ? valori.Fields(0) : nullptr;
    auto permisa = [&](const String &Moneda)
    {
        if (!v)
            return false;
        for (valori.First(); !valori.Eof(); valori.Next())
            if (Trim(v->AsString()) == Trim(Moneda))
                return true;
        return false;
    };
    // from the last row to the first; a deleted row leaves the cursor on a row already kept
    DataSet->Last();
    // With EUR, RON and USD shown and EUR and USD permitted, USD is kept, RON is deleted, the
    // cursor falls back on USD, which passes again, and EUR ends the walk. IsEmpty stops the loop
    // when no row is left.
    while (!DataSet->Bof() && !DataSet->IsEmpty())
        if (!permisa(DataSet->Fields(0)->AsString()))
            DataSet->Delete();
        else
            DataSet->Prior();
}

void TFrmIesiri::BDocManualClick(TObject *)
{
    TCarnetDoc *c = Modul()->CarnetIesiri;
    // A document that already has a number above 0 keeps it; the same goes for a window without a
    // booklet.
    if (!c || Antet()->Fields(fIESIRI_Nrdoc)->AsFloat() > 0)
        return;
    c->SetCarnetDoc();
    c->SetNrDoc();
}
