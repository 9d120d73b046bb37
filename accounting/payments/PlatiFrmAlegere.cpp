// The payment document window: choosing what to pay (balances, advances, direct payments, payments to employees),
// the lines made from the obligations dialog, the summary per payee that follows them and the budget balances of
// authorisation lines.
#include "accounting/payments/Bugetare.h"
#include "accounting/payments/PlatiFrm.h"

#include "accounting/treasury/NPlatiDB.h"
#include "documents/DeschideDoc.h"
#include "documents/obligations/CObligPIF.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <cmath>

namespace
{
// Posts a pending edit or insert and, despite its name, answers nothing. A null, closed or merely
// browsing dataset is left alone, so callers run it freely before they filter, walk or clone a
// table, when a half-typed row would otherwise be missed or lost.
void EsteEditat(TDataSet *d)
{
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}
// Enters edit only from another state, so a row still being inserted stays an insert instead of
// being posted or restarted by a second Edit.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
void Informatie(const String &Mesaj) { MultiLangMsgDlg(Mesaj, String(), mtInformation, taCenter, {mbOK}, mbOK, 0); }
// Reads by field position, so the fPLATI..., fPLATI1_... and fPLATIPART_... constants passed here
// have to follow the field order of the dataset they are used with.
int64_t C(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }
TField *V(TDataSet *d, const String &Nume) { return d->FieldByName(Nume); }
// amounts compared and summed in cents
int64_t Centi(double v) { return std::llround(v * 100); }
// True for the codes 0, 1 and 2, which AdaugaPlataDirecta writes as Tip - 1 on lines that pay no
// obligation. It also decides which node field counts for the budget: CodAnalizaNodX for these
// lines, CodAnalizaNod for the others.
bool Fara(int64_t Oblig) { return Oblig == 0 || Oblig == 1 || Oblig == 2; }
} // namespace

// ---- choosing what to pay --------------------------------------------------------------------------------------

bool TEPlati::PotSelectaObligatii()
{
    // Gate for the pickers that work on balances or obligations: both need the document date, and
    // the currency comes from the header too. A refusal shows its message, moves the focus to the
    // control to fill in when it can take it, and returns false.
    TDataSet *h = Antet();
    if (h->Fields(fPLATI_Data)->IsNull())
    {
        Informatie("Introdu data efectuarii platilor");
        if (RData->CanFocus())
            RData->SetFocus();
        return false;
    }
    // The bank account is required only when TipDoc is 0 and DoarPlatiMT103 is off; an
    // authorisation passes without one.
    if (h->Fields(fPLATI_TipDoc)->AsLargeInt() == 0 && !PlatiDB->DoarPlatiMT103 &&
        h->Fields(fPLATI_CodBankCont)->AsLargeInt() == 0)
    {
        Informatie("Selecteaza contul bancar");
        if (BBanka->CanFocus())
            BBanka->SetFocus();
        return false;
    }
    return true;
}

// Offers suppliers with their balances in the document's currency, subunit and date. The criteria
// are handed to DBPart first and the view is opened after them; the choice itself ends in
// OnChooseSoldPart.
void TEPlati::BPLusMareClick(TObject *)
{
    if (!PotSelectaObligatii())
        return;
    TDataSet *h = Antet();
    DCPart->EnsureConnected();
    DBPart->MonedaSoldPart = int32_t(h->Fields(fPLATI_CodMoneda)->AsLargeInt());
    DBPart->SubunitateSoldPart = RSubunit->ItemIndex();
    DBPart->FBeforeShowSoldPart = [this](TDBPart *) { BeforeShowSold(DCPart->DataSet()); };
    SetCoduriFiltru(PlatiDB->Plati1_Initial, "CodObligPIF", tfAll, false);
    // The date travels as an SQL to_date expression with a fixed day.month.year mask, so it does
    // not depend on the session's date format.
    DBPart->DatareferintaSoldPart =
        "to_date('" + FormatDateTime("dd.mm.yyyy", h->Fields(fPLATI_Data)->AsDateTime()) + "', 'dd.mm.YYYY')";
    TDataSet *v = DCPart->DataSet();
    // Closing first makes Open fetch again; a view left open from an earlier click would still
    // show the balances of the former date, currency or subunit.
    v->Close();
    v->Open();
    if (TQlvDBDataViewProps *p = DCPart->Props())
    {
        p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseSoldPart(k, d, c); };
        QChar key(13);
        p->ShowSearch(key, BPLusMare, -1, -1, -1);
    }
}

// Brings the fetched balances in line with the document on screen: amounts it had when loaded are
// added back, amounts it holds now are taken off. With 500 fetched, 200 at loading and 150 now,
// the list shows 500 + 200 - 150 = 550.
void TEPlati::BeforeShowSold(TDataSet *Sold)
{
    if (!Sold || !Sold->Active())
        return;
    TField *sold = V(Sold, "Sold"), *ini = V(Sold, "SoldIni");
    sold->SetReadOnly(false);
    ini->SetReadOnly(false);
    auto corecteaza = [&](TDataSet *Sumar, int Semn)
    {
        for (Sumar->Last(); !Sumar->Bof(); Sumar->Prior())
        {
            // Summary rows without a supplier code, such as those of persons or accounts, have no
            // balance here and are passed over, as are suppliers absent from the list.
            if (!Sold->Locate("CodPart", C(Sumar, fPLATIPART_CodPart), {}) || C(Sumar, fPLATIPART_CodPart) <= 0)
                continue;
            Sold->Edit();
            sold->SetAsFloat(double(Centi(sold->AsFloat()) + Semn * Centi(Sumar->Fields(fPLATIPART_Suma)->AsFloat())) /
                             100);
            ini->SetAsFloat(sold->AsFloat());
            Sold->Post();
        }
    };
    TMemTable *initial = PlatiDB->PlatiPart_Initial->Clone();
    // The filter is switched off on the clone so that rows hidden from the user still correct the
    // balances.
    initial->SetFiltered(false);
    corecteaza(initial, 1);
    TMemTable *curent = PlatiDB->PlatiPart->Clone();
    curent->SetFiltered(false);
    corecteaza(curent, -1);
    Sold->First();
}

// Makes or reopens the supplier's summary row, lets the user adjust the amount in a small panel
// and refreshes the balance shown. CanChoose stays false on every path because the work is done
// here and not by the search window.
void TEPlati::OnChooseSoldPart(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    if (!DataSet || DataSet->IsEmpty() || V(DataSet, "CodPart")->AsLargeInt() <= 0)
        return;
    const int64_t part = V(DataSet, "CodPart")->AsLargeInt();
    TDataSet *s = PlatiDB->PlatiPart;
    EsteEditat(s);
    s->SetFiltered(false);
    SkipDataCh = true;
    // Clears SkipDataCh on every way out, an exception included. If it stayed set,
    // DsPlatiPartDataChange and DsPlatiDataChange would ignore later edits by the user.
    struct Reset
    {
        bool &b;
        ~Reset() { b = false; }
    } reset{SkipDataCh};
    // A supplier already in the summary keeps its row and amount for correction, so choosing it
    // twice adds no duplicate. A new row proposes the whole balance.
    if (s->Locate("CodPart", part, {}))
        s->Edit();
    else
    {
        s->Append();
        s->Fields(fPLATIPART_CodPart)->SetAsLargeInt(part);
        s->Fields(fPLATIPART_Den_Part)->SetAsString(V(DataSet, "Den_Part")->AsString());
        s->Fields(fPLATIPART_SimbolClasa)->SetAsString(GetSimbolClasaPart(part));
        s->Fields(fPLATIPART_Suma)->SetAsFloat(V(DataSet, "Sold")->AsFloat());
        // No line stands behind the amount yet, so a balance of 300 gives Suma 300 against
        // SumaDetalii 0 and CheckCoerenta marks the row "?" until obligations are picked for it.
        s->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(0);
        s->Fields(fPLATIPART_Avans)->SetAsLargeInt(0);
        s->Fields(fPLATIPART_CodPers)->SetAsLargeInt(0);
        s->Fields(fPLATIPART_CodCont)->SetAsLargeInt(0);
        s->Fields(fPLATIPART_CodFiscal)->SetAsString(GetCUIPrincipal(part));
    }
    TQlvDataPanelFrm::Execute(Screen ? Screen->ActiveForm() : nullptr, DsPlatiPart, "Suma", "Suma de plata|", nullptr,
                              100, 100, "CantPret", nullptr, false, false, false, String(), nullptr, false);
    EsteEditat(s);
    CheckCoerenta(s);
    DataSet->Edit();
    V(DataSet, "Sold")->SetReadOnly(false);
    V(DataSet, "Sold")->SetAsFloat(double(Centi(V(DataSet, "SoldIni")->AsFloat()) -
                                          Centi(s->Fields(fPLATIPART_Suma)->AsFloat())) /
                                   100);
    DataSet->Post();
    CalculeazaTotal();
    // The warning about advances already paid depends on a constant and does not stop the payment.
    // SUM without grouping returns a row even when nothing matches, so the amount decides, and a
    // remainder of up to 1 is ignored.
    if (KConst && KConst->GetConstObj("WarnAvansFurn", true)->AsInteger() == 1)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT SUM(REST) AS SUMA FROM <OWNER>.OBLIGPIF WHERE CODPART = " + IntToStr(part) +
                     " AND SEMNIFICATIE IN (310) ");
        q.Open();
        if (!q.IsEmpty() && q.Fields(0)->AsFloat() > 1)
            Informatie("Exista avansuri platite catre acest furnizor");
    }
}

// Removes the current payee together with its lines. Lines already paid are refused by
// StergereValida and stay, and the summary row then stays too, with their total. With lines of 100
// paid and 50 unpaid, the 50 goes and the row becomes 100.
void TEPlati::BMinusMareClick(TObject *)
{
    TDataSet *s = PlatiDB->PlatiPart;
    if (!s->Active() || s->IsEmpty())
        return;
    EsteEditat(s);
    // The codes are read before anything is deleted, since afterwards the summary may stand on
    // another row or have lost this one.
    const int64_t part = C(s, fPLATIPART_CodPart), pers = C(s, fPLATIPART_CodPers), cont = C(s, fPLATIPART_CodCont);
    int64_t tip = C(s, fPLATIPART_Avans);
    SkipDataCh = true;
    // With this export, a person's payments are rows of Plati2 and not lines of Plati1, so they
    // are cleared there and the method ends without touching Plati1.
    if (PlatiDB->ExportBRDKyriba && pers != 0)
    {
        TDataSet *p2 = PlatiDB->Plati2;
        EsteEditat(p2);
        p2->SetFilter("CODPERS = " + IntToStr(pers));
        p2->SetFiltered(true);
        // the module lowers the person's summary row as each row goes, and removes it with the last
        while (!p2->IsEmpty())
        {
            p2->First();
            p2->Delete();
        }
        p2->SetFiltered(false);
        SkipDataCh = false;
        // The row may already be gone with the person's last payment, hence the search before
        // deleting.
        if (s->Locate("CodPers", pers, {}))
            s->Delete();
        CalculeazaTotal();
        return;
    }
    TDataSet *l = PlatiDB->Plati1;
    EsteEditat(l);
    // the payee's lines: a supplier's by its code, a person's or an account's by theirs; a row added by hand
    // carries no kind of its own, its first line tells it
    const String filtru = tip == 2   ? "CODPERS = " + IntToStr(pers)
                          : tip == 3 ? "CODCONT = " + IntToStr(cont)
                                     : "CODPART = " + IntToStr(part);
    l->SetFilter(filtru);
    l->SetFiltered(true);
    // Read while the filter is still on, so the first row is one of this payee's. The kind found
    // here steers both the sum of what is left and the search for the summary row.
    if (!l->IsEmpty())
        tip = C(l, fPLATI1_Avans);
    l->First();
    // Delete already brings the following row under the cursor, so Next is called only for a line
    // that is kept; calling it after a deletion would skip one.
    while (!l->Eof())
        if (StergereValida(l))
            l->Delete();
        else
            l->Next();
    l->SetFiltered(false);
    // Must come after the deletions: it adds up what StergereValida refused to remove, and zero
    // means that the summary row can go.
    const double rest = GetSumaDinDetalii(tip, part, pers, cont);
    s->SetFiltered(false);
    const bool gasit = tip == 2   ? s->Locate("CodPers", pers, {})
                       : tip == 3 ? s->Locate("CodCont", cont, {})
                                  : s->Locate("CodPart", part, {});
    if (gasit)
    {
        if (Centi(rest) != 0)
        {
            s->Edit();
            s->Fields(fPLATIPART_Suma)->SetAsFloat(rest);
            s->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(rest);
            CheckCoerenta(s);
        }
        else
            s->Delete();
    }
    SkipDataCh = false;
    PCChange(PC);
    CalculeazaTotal();
}

// Opens the picker for a direct payment: Tag 1 an advance to a supplier, 2 an advance to a person,
// 3 a payment on an account. These are the same values that lines carry in Avans, which lets
// GridInterneEditButtonClick pass a line's kind straight in.
void TEPlati::Avansuri1Click(int Tag)
{
    TQlvDBDataConnection *dc = Tag == 1 ? DcPartAvans : Tag == 2 ? DCPers : DCCont;
    if (!dc->EnsureConnected())
        return;
    TQlvDBDataViewProps *p = dc->Props();
    if (!p)
        return;
    if (Tag == 1)
        p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChoosePartAvans(k, d, c); };
    else if (Tag == 2)
    {
        // DCPers also serves BPlusMic2Click, which sets this flag to true. Both set the flag and
        // OnChoose at each opening, so that a choice does not land in the handler of the other
        // use.
        PersPlataAngajati = false;
        p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseAvansDecont(k, d, c); };
    }
    else if (ValidareCont)
    {
        // only an account the validator accepts reaches the line
        ValidareCont->ValidareSuplimentara = [this](TDataSet *d, bool &c)
        {
            // OnChooseCont reports through a reference, so it gets a local flag and key; the
            // validator's own flag is set to false separately once the payment is added.
            QChar k;
            bool ramane = false;
            OnChooseCont(k, d, ramane);
            c = false;
        };
        if (ValidareCont->Props)
            p = ValidareCont->Props;
    }
    QChar key(13);
    p->ShowSearch(key, Tag == 1 ? BPlusMic : BPlusMic1, -1, -1, -1);
}

// Reacts only on the payee column and only for kinds 2 and 3; a supplier's advance is not reached
// from this button.
void TEPlati::GridInterneEditButtonClick(TObject *)
{
    TField *f = GridInterne->SelectedField();
    if (!f || !SameText(f->FieldName(), "DenPart") || PlatiDB->Plati1->IsEmpty())
        return;
    const int64_t tip = C(PlatiDB->Plati1, fPLATI1_Avans);
    if (tip == 2 || tip == 3)
        Avansuri1Click(int(tip));
}

// Adds a payment that settles no obligation: Tip 1 to a supplier, 2 an advance to a person, 3 on
// an account, 4 to an employee. It raises the payee's summary row first, then adds the detail, to
// Plati2 for kind 4 and to Plati1 for the rest.
void TEPlati::AdaugaPlataDirecta(int Tip, TDataSet *Rand)
{
    // Indexed directly by Tip, which starts at 1, so the first pair is only a filler.
    static const char *const Captii[][2] = {{"", ""},
                                            {"Plata in avans ", "Valoare avans "},
                                            {"Avans decontare ", "Valoare avans "},
                                            {"Direct pe cont", "Valoare plata"},
                                            {"Suma plata ", "Suma plata "}};
    const char *camp = Tip == 1 ? "CodPart" : Tip == 3 ? "CodCont" : "CodPers";
    const int64_t cod = V(Rand, camp)->AsLargeInt();
    if (cod <= 0)
        return;
    double suma = 0;
    // A cancelled dialog adds nothing, nor does an amount that rounds to zero cents, such as
    // 0.004.
    if (!InputFloatValue(Captii[Tip][0], Captii[Tip][1], suma, 0, 9999999999.0) || Centi(suma) <= 0)
        return;
    const String nume = Tip == 1   ? V(Rand, "Den_Part")->AsString()
                        : Tip == 3 ? V(Rand, "Simbol")->AsString()
                                   : V(Rand, "Nume")->AsString() + " " + V(Rand, "Prenume")->AsString();
    TDataSet *s = PlatiDB->PlatiPart;
    EsteEditat(s);
    s->SetFiltered(false);
    SkipDataCh = true;
    const int sumar = Tip == 1 ? fPLATIPART_CodPart : Tip == 3 ? fPLATIPART_CodCont : fPLATIPART_CodPers;
    if (s->Locate(Tip == 1 ? "CodPart" : Tip == 3 ? "CodCont" : "CodPers", cod, {}))
        s->Edit();
    else
    {
        s->Append();
        // The three codes are zeroed and then only the payee's own is set, so a search by one kind
        // of code does not stop on a new row of another kind.
        for (int f : {fPLATIPART_CodPart, fPLATIPART_CodPers, fPLATIPART_CodCont})
            s->Fields(f)->SetAsLargeInt(0);
        s->Fields(sumar)->SetAsLargeInt(cod);
        s->Fields(fPLATIPART_Den_Part)->SetAsString(nume);
        s->Fields(fPLATIPART_Avans)->SetAsLargeInt(Tip);
        s->Fields(fPLATIPART_Suma)->SetAsFloat(0);
        s->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(0);
        if (Tip == 1)
        {
            s->Fields(fPLATIPART_CodFiscal)->SetAsString(GetCUIPrincipal(cod));
            s->Fields(fPLATIPART_SimbolClasa)->SetAsString(GetSimbolClasaPart(cod));
        }
    }
    // Both totals rise by the same amount, which keeps a difference that was there before: a row
    // of 300 with 0 in lines, plus 100, becomes 400 with 100 and is still marked "?". A payee paid
    // twice gets one summary row and two details.
    s->Fields(fPLATIPART_Suma)->SetAsFloat(double(Centi(s->Fields(fPLATIPART_Suma)->AsFloat()) + Centi(suma)) / 100);
    s->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(
        double(Centi(s->Fields(fPLATIPART_SumaDetalii)->AsFloat()) + Centi(suma)) / 100);
    CheckCoerenta(s);
    // Cleared before the detail is written, so field changes on the new line reach
    // DsPlatiDataChange and its budget balances.
    SkipDataCh = false;
    TDataSet *h = Antet();
    if (Tip == 4)
    {
        TDataSet *p2 = PlatiDB->Plati2;
        EsteEditat(p2);
        p2->Append();
        p2->Fields(fPLATI2_CodPers)->SetAsLargeInt(cod);
        p2->Fields(fPLATI2_Nume)->SetAsString(V(Rand, "Nume")->AsString());
        p2->Fields(fPLATI2_Prenume)->SetAsString(V(Rand, "Prenume")->AsString());
        // The bank columns are optional in the list of persons. FindField gives null for a missing
        // one, where FieldByName would raise an error.
        if (TField *iban = Rand->FindField("IBAN"))
            p2->Fields(fPLATI2_ContDest)->SetAsString(iban->AsString());
        if (TField *swift = Rand->FindField("CodSwift"))
            p2->Fields(fPLATI2_CodSwift)->SetAsString(swift->AsString());
        p2->Fields(fPLATI2_Valoare)->SetAsFloat(suma);
        p2->Post();
        CalculeazaTotal();
        return;
    }
    TDataSet *l = PlatiDB->Plati1;
    EsteEditat(l);
    l->Append();
    // Gives 0, 1 or 2 for kinds 1 to 3, the codes that Fara recognises as standing for no
    // obligation.
    l->Fields(fPLATI1_CodObligPIF)->SetAsLargeInt(Tip - 1);
    l->Fields(fPLATI1_Avans)->SetAsLargeInt(Tip);
    l->Fields(fPLATI1_CodPart)->SetAsLargeInt(Tip == 1 ? cod : 0);
    l->Fields(fPLATI1_CodPers)->SetAsLargeInt(Tip == 2 ? cod : 0);
    l->Fields(fPLATI1_CodCont)->SetAsLargeInt(Tip == 3 ? cod : 0);
    l->Fields(fPLATI1_DenPart)->SetAsString(nume);
    l->Fields(fPLATI1_ValDoc)->SetAsFloat(suma);
    l->Fields(fPLATI1_Subunitatea)->SetAsLargeInt(g_Subunitate());
    l->Fields(fPLATI1_CodMoneda)->SetAsLargeInt(h->Fields(fPLATI_CodMoneda)->AsLargeInt());
    l->Fields(fPLATI1_Stinsa)->SetAsLargeInt(0);
    l->Fields(fPLATI1_SplitTVA)->SetAsLargeInt(0);
    if (Tip == 1)
    {
        DateBancareLinie(l, cod, 0);
        l->Fields(fPLATI1_CodFiscal)->SetAsString(GetCUIPrincipal(cod));
        l->Fields(fPLATI1_SimbolClasa)->SetAsString(GetSimbolClasaPart(cod));
        l->Fields(fPLATI1_Valoare)->SetAsFloat(suma);
    }
    l->Post();
    // The line is posted before Valoare is written on it again. For kinds 2 and 3 this is the only
    // place where Valoare is set, as the assignment further up covers suppliers alone.
    l->Edit();
    l->Fields(fPLATI1_Valoare)->SetAsFloat(suma);
    l->Post();
    CalculeazaTotal();
}

// Fills the supplier's address, account, bank codes and commission on a line. The line must
// already be in edit or insert, and posting is left to the caller. The account is looked up in the
// currency of the document, not of the line, and by the split-VAT flag.
void TEPlati::DateBancareLinie(TDataSet *Linie, int64_t CodPart, int32_t SplitTVA)
{
    String swift, bnr;
    int64_t bank = 0, comision = 0;
    const String cont =
        GetContFurn(CodPart, Antet()->Fields(fPLATI_CodMoneda)->AsLargeInt(), SplitTVA, swift, bnr, bank, comision);
    Linie->Fields(fPLATI1_AdresaFurn)->SetAsString(GetAdresaFurn(CodPart));
    Linie->Fields(fPLATI1_ContDest)->SetAsString(cont);
    Linie->Fields(fPLATI1_CodSwift)->SetAsString(swift);
    Linie->Fields(fPLATI1_CodBNR)->SetAsString(bnr);
    Linie->Fields(fPLATI1_CodBank)->SetAsLargeInt(bank);
    Linie->Fields(fPLATI1_TipComision)->SetAsString(DecodeComision(comision));
    Linie->Fields(fPLATI1_CodStatisticBNR)->SetAsString(GetCodStatisticBNR(CodPart));
}

void TEPlati::OnChoosePartAvans(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    AdaugaPlataDirecta(1, DataSet);
}

void TEPlati::OnChooseAvansDecont(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    AdaugaPlataDirecta(2, DataSet);
}

void TEPlati::OnChooseCont(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    AdaugaPlataDirecta(3, DataSet);
}

// Uses the same list of persons as the advances, but the choice is recorded as kind 4.
void TEPlati::BPlusMic2Click(TObject *)
{
    if (!DCPers->EnsureConnected())
        return;
    TQlvDBDataViewProps *p = DCPers->Props();
    if (!p)
        return;
    PersPlataAngajati = true;
    p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChoosePlataPers(k, d, c); };
    QChar key(13);
    p->ShowSearch(key, BPlusMic2, -1, -1, -1);
}

void TEPlati::OnChoosePlataPers(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    AdaugaPlataDirecta(4, DataSet);
}

// Takes out only the current payment of the employee, not the person's other ones. The flag keeps
// the summary's change handler quiet while the row goes, and the total is recomputed once
// afterwards.
void TEPlati::BMinusMic2Click(TObject *)
{
    TDataSet *p2 = PlatiDB->Plati2;
    if (!p2->Active() || p2->IsEmpty())
        return;
    SkipDataCh = true;
    p2->Delete();
    SkipDataCh = false;
    CalculeazaTotal();
}

// Asks the database for the node's budget balance for the document's year and month. A missing
// node, or a document with TipDoc 0, gives 0 without a call.
double TEPlati::GetSoldBuget(int64_t Nod)
{
    TDataSet *h = Antet();
    if (Nod == 0 || h->Fields(fPLATI_TipDoc)->AsLargeInt() == 0)
        return 0;
    const auto r = TQlvSQLBulk(Qlv32_MainSQLConnection)
                       .CallProc("PKG_PLATI.GetSoldBuget",
                                 {Nod, h->Fields(fPLATI_An)->AsLargeInt(), h->Fields(fPLATI_Luna)->AsLargeInt(),
                                  h->Fields(fPLATI_CodPlata)->AsLargeInt(), h->Fields(fPLATI_TipDoc)->AsLargeInt()});
    double v = 0;
    // The value arrives as text with a point, while the conversion expects the separator of the
    // local settings: where that is a comma, "1234.5" is turned into "1234,5" first. An empty
    // result or a null value leaves 0.
    if (!r.empty() && r[0])
        TryStrToFloat(StringReplace(*r[0], ".", String(FormatSettings().DecimalSeparator), {}), v);
    return v;
}

// Recomputes what is left of a node's budget and writes the same figure on all its lines. With a
// balance of 1000, a rate of 5 and lines of 60 and 40, 300 and 200 are taken off and both lines
// show 500.
void TEPlati::FaSold(int64_t Nod)
{
    if (Nod == 0)
        return;
    TDataSet *l = PlatiDB->Plati1;
    const int64_t curenta = l->IsEmpty() ? 0 : C(l, fPLATI1_CodPlata1);
    const double cursAntet = Antet()->Fields(fPLATI_Curs)->AsFloat();
    // An unset rate counts as 1; multiplying by 0 would make the lines consume nothing.
    const double curs = cursAntet == 0 ? 1 : cursAntet;
    TMemTable *c = PlatiDB->Plati1->Clone();
    c->SetFiltered(false);
    // Picks the node by the same rule as DsPlatiDataChange; the two must agree, or a change would
    // recompute one node while the line is counted under another.
    auto nodul = [](TDataSet *d)
    { return Fara(C(d, fPLATI1_CodObligPIF)) ? C(d, fPLATI1_CodAnalizaNodX) : C(d, fPLATI1_CodAnalizaNod); };
    int64_t sold = Centi(GetSoldBuget(Nod));
    for (c->First(); !c->Eof(); c->Next())
        if (nodul(c) == Nod)
            sold -= Centi(c->Fields(fPLATI1_Valoare)->AsFloat() * curs);
    // A second pass is needed because the balance is complete only after all the node's lines have
    // been subtracted.
    for (c->First(); !c->Eof(); c->Next())
        if (nodul(c) == Nod)
        {
            c->Edit();
            c->Fields(fPLATI1_SoldBuget)->SetAsFloat(double(sold) / 100);
            c->Post();
        }
    // Puts the user back on the line that was current, found by its code. A line without a code
    // yet cannot be searched for.
    if (curenta != 0)
        l->Locate("CodPlata1", curenta, {});
}

// Remembers the nodes of the line being entered. DsPlatiDataChange needs the former node after a
// change, when the field itself already holds the new one.
void TEPlati::DsPlatiRecordChanged(TObject *)
{
    TDataSet *l = PlatiDB ? PlatiDB->Plati1 : nullptr;
    if (!l || !l->Active() || l->IsEmpty())
        return;
    OldNodX = C(l, fPLATI1_CodAnalizaNodX);
    OldNod = C(l, fPLATI1_CodAnalizaNod);
}

// Keeps the budget balances in step with edits of an authorisation's line. A null Field announces
// a change of the whole record and not of one value, so it is ignored.
void TEPlati::DsPlatiDataChange(TObject *, TField *Field)
{
    // the budget balances are an authorisation's; an order's lines keep none
    if (!Field || !PlatiDB || SkipDataCh || !Ordonantare())
        return;
    TDataSet *l = PlatiDB->Plati1;
    // FaSold writes and posts lines of the same table; without the flag those writes would bring
    // control back here.
    SkipDataCh = true;
    const bool fara = Fara(C(l, fPLATI1_CodObligPIF));
    if (Field == l->Fields(fPLATI1_Valoare))
    {
        // Posted so that the clone in FaSold already sees the new amount, and put back in edit
        // afterwards because the user is still on the line.
        EsteEditat(l);
        FaSold(fara ? C(l, fPLATI1_CodAnalizaNodX) : C(l, fPLATI1_CodAnalizaNod));
        l->Edit();
    }
    else if (Field == l->Fields(fPLATI1_CodAnalizaNodX) && fara)
    {
        const int64_t nou = Field->AsLargeInt();
        if (nou != OldNodX)
        {
            EsteEditat(l);
            // Both nodes change: moving a line of 100 from one to another, at a rate of 1, gives
            // 100 back to the first and takes 100 from the second. The first then no longer counts
            // this line, which by now carries the new node.
            FaSold(OldNodX);
            FaSold(nou);
            l->Edit();
        }
        OldNodX = nou;
    }
    else if (Field == l->Fields(fPLATI1_CodAnalizaNod) && !fara)
    {
        const int64_t nou = Field->AsLargeInt();
        if (nou != OldNod)
        {
            EsteEditat(l);
            FaSold(OldNod);
            FaSold(nou);
            l->Edit();
        }
        OldNod = nou;
    }
    SkipDataCh = false;
}

// ---- lines and the obligations they pay ----------------------------------------------------------------------

void TEPlati::SetFiltruSubunitateDocumente(TObject *Sender)
{
    // The callback passes a plain object, so the cast filters out other senders. The dialog then
    // starts on the subunit chosen in this window.
    if (auto *d = dynamic_cast<TEObligPIF *>(Sender))
        if (d->RSubunit)
            d->RSubunit->SetItemIndex(RSubunit->ItemIndex());
}

namespace
{
// The dialog for a choice, freed at the end of it.
struct TDialogOblig
{
    TEObligPIF *Dlg = nullptr;
    ~TDialogOblig()
    {
        // The global is cleared only if it still points to this dialog, so another one registered
        // meanwhile is not lost, and no pointer to the freed dialog remains.
        if (EObligPIF == Dlg)
            EObligPIF = nullptr;
        delete Dlg;
    }
};
} // namespace

// Builds the obligations dialog for the document's currency and date and registers it in
// EObligPIF. The caller owns the result; SelectDocPLata and GridPlatiXEditButtonClick hold it in a
// TDialogOblig, which frees it on early returns too.
TEObligPIF *TEPlati::CreeazaDialogOblig(double Valoare, int64_t CodPart, int32_t ZileProvizion, bool SplitTVA)
{
    TDataSet *h = Antet();
    const int32_t tip = h->Fields(fPLATI_TipDoc)->AsLargeInt() != 0 ? 105 : 55;
    // the obligations this document paid when it was loaded count as open
    SetCoduriFiltru(PlatiDB->Plati1_Initial, "CodObligPIF", tfAll, false);
    auto *d = new TEObligPIF(nullptr, tOblPlatiFurn, Valoare, tip, 0, CodPart, h->Fields(fPLATI_CodMoneda)->AsLargeInt(),
                             0, h->Fields(fPLATI_Data)->AsDateTime(), 0, ZileProvizion, SplitTVA);
    EObligPIF = d;
    d->FSetFiltruSubunitate = [this](TObject *x) { SetFiltruSubunitateDocumente(x); };
    return d;
}

// Readies the list before it is shown; false means there is nothing to pay and the user has been
// told. A CodPart of 0 leaves the suppliers unfiltered.
bool TEPlati::PregatesteDialogOblig(TEObligPIF *Dlg, int64_t CodPart)
{
    TDataSet *v = Dlg->ViewObligPIF;
    if (!v->Active() || v->IsEmpty())
    {
        Informatie("Nu exista obligatii de plata catre furnizori in moneda contului selectat");
        return false;
    }
    if (CodPart != 0)
    {
        v->SetFilter("CodPart = " + IntToStr(CodPart));
        v->SetFiltered(true);
    }
    // First the amounts of the loaded document are returned to the obligations, then the current
    // lines are marked as taken, so the taken amounts are set against restored remainders.
    AdunaPlatiteInitial(Dlg);
    ScadePreluari(Dlg);
    return true;
}

// Chooses obligations across suppliers, with SplitTVA selecting the kind of payment. After OK the
// lines are brought in line with the dialog first, because RefaPlatiPart builds the summary from
// them.
void TEPlati::SelectDocPLata(bool SplitTVA)
{
    if (!PotSelectaObligatii())
        return;
    TDialogOblig d;
    d.Dlg = CreeazaDialogOblig(0, 0, 0, SplitTVA);
    d.Dlg->PreluareRapida = true;
    if (!PregatesteDialogOblig(d.Dlg, 0))
        return;
    if (d.Dlg->ShowModal() == mrOk && Editare())
    {
        CheckLegaturi(d.Dlg);
        RefaPlatiPart();
        CalculeazaTotal();
    }
    PlatiDB->Plati1->First();
    PlatiDB->PlatiPart->First();
}

// Picks the obligations behind one summary row, offering its amount to the dialog. Afterwards the
// lines have the last word: if 500 was typed and 480 was picked, both totals become 480 and the
// row is marked "X".
void TEPlati::GridPlatiXEditButtonClick(TObject *)
{
    TDataSet *s = PlatiDB->PlatiPart;
    if (!s->Active() || s->IsEmpty())
        return;
    if (PlatiDB->ExportBRDKyriba && C(s, fPLATIPART_CodPers) != 0)
        return;
    if (!PotSelectaObligatii())
        return;
    // Posts a typed amount, since the dialog is given the value of Suma right after this.
    EsteEditat(s);
    const int64_t part = C(s, fPLATIPART_CodPart);
    TDialogOblig d;
    d.Dlg = CreeazaDialogOblig(s->Fields(fPLATIPART_Suma)->AsFloat(), part, 270, false);
    if (!PregatesteDialogOblig(d.Dlg, part))
        return;
    if (d.Dlg->ShowModal() == mrOk)
    {
        CheckLegaturi(d.Dlg);
        s->SetFiltered(false);
        if (s->Locate("CodPart", part, {}))
        {
            SkipDataCh = true;
            s->Edit();
            const double suma = GetSumaDinDetalii(C(s, fPLATIPART_Avans), part, C(s, fPLATIPART_CodPers),
                                                  C(s, fPLATIPART_CodCont));
            s->Fields(fPLATIPART_Suma)->SetAsFloat(suma);
            s->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(suma);
            CheckCoerenta(s);
            SkipDataCh = false;
        }
        CalculeazaTotal();
    }
    // Returns to the supplier after a cancelled dialog as well, as other steps may have moved the
    // summary's cursor.
    s->Locate("CodPart", part, {});
    GridPlatiX->Invalidate();
}

// An obligation of 1000 on which the loaded document had paid 400 arrives with 600 left; adding
// the 400 back shows 1000 as payable again. Otherwise reopening a document would not let its own
// payment be kept or raised.
void TEPlati::AdunaPlatiteInitial(TEObligPIF *Dlg)
{
    TDataSet *v = Dlg->ViewObligPIF;
    TMemTable *i = PlatiDB->Plati1_Initial->Clone();
    i->SetFiltered(false);
    const int64_t split = Dlg->StingereTVA ? 1 : 0;
    for (i->First(); !i->Eof(); i->Next())
    {
        // Split-VAT payments are handled apart from ordinary ones, so only lines with the dialog's
        // own flag count.
        if (C(i, fPLATI1_SplitTVA) != split || !v->Locate("CodObligPIF", C(i, fPLATI1_CodObligPIF), {}))
            continue;
        const int64_t plata = Centi(i->Fields(fPLATI1_Valoare)->AsFloat());
        v->Edit();
        for (const char *f : {"Rest", "Ramas"})
        {
            V(v, f)->SetReadOnly(false);
            V(v, f)->SetAsFloat(double(Centi(V(v, f)->AsFloat()) + plata) / 100);
        }
        v->Post();
    }
}

// Shows in Preluat what the document's current lines already pay, so that confirming the dialog
// unchanged leaves them as they are. Direct payments, with Avans other than 0, are passed over.
void TEPlati::ScadePreluari(TEObligPIF *Dlg)
{
    TDataSet *v = Dlg->ViewObligPIF;
    TMemTable *l = PlatiDB->Plati1->Clone();
    l->SetFiltered(false);
    const int64_t split = Dlg->StingereTVA ? 1 : 0;
    for (l->First(); !l->Eof(); l->Next())
    {
        if (C(l, fPLATI1_Avans) != 0 || C(l, fPLATI1_SplitTVA) != split ||
            !v->Locate("CodObligPIF", C(l, fPLATI1_CodObligPIF), {}))
            continue;
        // Called by hand for the row just located, before it enters edit and receives its amount.
        Dlg->DSObligPIFRecordChanged(Dlg->DSObligPIF);
        v->Edit();
        V(v, "Preluat")->SetAsFloat(l->Fields(fPLATI1_Valoare)->AsFloat());
        v->Post();
    }
}

namespace
{
// The current line of the obligation and the split-VAT flag, among the lines paying obligations.
bool GasesteLinia(TDataSet *l, int64_t Oblig, bool Split)
{
    l->SetFiltered(false);
    for (l->First(); !l->Eof(); l->Next())
        if (C(l, fPLATI1_Avans) == 0 && C(l, fPLATI1_CodObligPIF) == Oblig &&
            C(l, fPLATI1_SplitTVA) == (Split ? 1 : 0))
            return true;
    return false;
}
} // namespace

// Applies the dialog to the lines: an amount taken creates or updates a line, zero removes it. It
// walks the view as filtered, so when that is limited to one supplier, the lines of the others are
// not visited.
void TEPlati::CheckLegaturi(TEObligPIF *Dlg)
{
    TDataSet *v = Dlg->ViewObligPIF;
    EsteEditat(PlatiDB->Plati1);
    for (v->First(); !v->Eof(); v->Next())
        if (Centi(V(v, "Preluat")->AsFloat()) != 0)
            CheckLegatura(Dlg);
        else
            RupeLegatura(Dlg);
    PCChange(PC);
}

// An obligation left at zero without having a line costs nothing here. A line already paid stays,
// and the user gets the message of StergereValida.
void TEPlati::RupeLegatura(TEObligPIF *Dlg)
{
    TDataSet *l = PlatiDB->Plati1;
    if (GasesteLinia(l, V(Dlg->ViewObligPIF, "CodObligPIF")->AsLargeInt(), Dlg->StingereTVA) && StergereValida(l))
        l->Delete();
}

// An existing line only has its amount changed, keeping details edited by hand such as the
// account. A new line takes its data from the obligation and the supplier's records.
void TEPlati::CheckLegatura(TEObligPIF *Dlg)
{
    TDataSet *v = Dlg->ViewObligPIF, *l = PlatiDB->Plati1;
    const int64_t oblig = V(v, "CodObligPIF")->AsLargeInt();
    const double preluat = V(v, "Preluat")->AsFloat();
    if (GasesteLinia(l, oblig, Dlg->StingereTVA))
    {
        // Amounts are compared first, so a paid line that was not altered in the dialog passes
        // without a message.
        if (Centi(l->Fields(fPLATI1_Valoare)->AsFloat()) != Centi(preluat) && StergereValida(l))
        {
            l->Edit();
            l->Fields(fPLATI1_Valoare)->SetAsFloat(preluat);
            l->Post();
        }
        return;
    }
    const int64_t part = V(v, "CodPart")->AsLargeInt();
    // Not all views of obligations need to carry the node; without the column the line gets node
    // 0.
    const int64_t nod = v->FindField("CodAnalizaNod") ? V(v, "CodAnalizaNod")->AsLargeInt() : 0;
    l->Append();
    l->Fields(fPLATI1_CodObligPIF)->SetAsLargeInt(oblig);
    l->Fields(fPLATI1_Avans)->SetAsLargeInt(0);
    l->Fields(fPLATI1_Stinsa)->SetAsLargeInt(0);
    l->Fields(fPLATI1_Subunitatea)->SetAsLargeInt(V(v, "Subunitatea")->AsLargeInt());
    l->Fields(fPLATI1_Valoare)->SetAsFloat(preluat);
    l->Fields(fPLATI1_ValoarePreluata)->SetAsFloat(preluat);
    l->Fields(fPLATI1_CodMoneda)->SetAsLargeInt(V(v, "CodMoneda")->AsLargeInt());
    l->Fields(fPLATI1_CodPart)->SetAsLargeInt(part);
    l->Fields(fPLATI1_CodPers)->SetAsLargeInt(0);
    l->Fields(fPLATI1_CodCont)->SetAsLargeInt(0);
    l->Fields(fPLATI1_DenPart)->SetAsString(V(v, "Den_Part")->AsString());
    l->Fields(fPLATI1_Doc)->SetAsString(V(v, "Doc")->AsString());
    l->Fields(fPLATI1_NrDoc)->SetAsString(V(v, "NrDoc")->AsString());
    l->Fields(fPLATI1_ValDoc)->SetAsFloat(V(v, "Valoare")->AsFloat());
    // An obligation without a due date leaves the field null; copying it as a date would write a
    // false one.
    if (!V(v, "Termen")->IsNull())
        l->Fields(fPLATI1_Termen)->SetAsDateTime(V(v, "Termen")->AsDateTime());
    l->Fields(fPLATI1_CodAnalizaNod)->SetAsLargeInt(nod);
    l->Fields(fPLATI1_CodAnalizaNodX)->SetAsLargeInt(nod);
    l->Fields(fPLATI1_SplitTVA)->SetAsLargeInt(Dlg->StingereTVA ? 1 : 0);
    DateBancareLinie(l, part, Dlg->StingereTVA ? 1 : 0);
    l->Fields(fPLATI1_CodFiscal)->SetAsString(GetCUIPrincipal(part));
    l->Fields(fPLATI1_SimbolClasa)->SetAsString(GetSimbolClasaPart(part));
    // the month's budget of the obligation's node, less what consumes it
    TDataSet *b = PlatiDB->BUGETANALIZA;
    int64_t sold = 0;
    if (b->Active())
    {
        b->SetFilter("Codanalizanod=" + IntToStr(nod));
        b->SetFiltered(true);
        // The budget has one column per month, named by its number: for March the column is B3.
        const String luna = "B" + IntToStr(Antet()->Fields(fPLATI_Luna)->AsLargeInt());
        for (b->First(); !b->Eof(); b->Next())
        {
            const int64_t centru = V(b, "CodCentru")->AsLargeInt();
            const int64_t val = Centi(V(b, luna)->AsFloat());
            // Centre 1 adds to the budget, 4 and 5 consume it, others are ignored. Rows of 1000
            // for centre 1, 300 for 4 and 200 for 5 leave 500.
            sold += centru == 1 ? val : centru == 4 || centru == 5 ? -val : 0;
        }
        // The filter is removed at once because the budget table is shared through PlatiDB and the
        // next obligation may have another node.
        b->SetFilter(String());
        b->SetFiltered(false);
    }
    l->Fields(fPLATI1_SoldBuget)->SetAsFloat(double(sold) / 100);
    l->Post();
}

// Empties the summary and builds it again from the lines, so a row typed by hand without lines
// behind it does not come back. Two lines of 100 and 50 to one supplier give a single row of 150.
void TEPlati::RefaPlatiPart()
{
    TDataSet *s = PlatiDB->PlatiPart;
    EsteEditat(s);
    SkipDataCh = true;
    s->SetFiltered(false);
    while (!s->IsEmpty())
    {
        s->First();
        s->Delete();
    }
    THourGlass ceas;
    TMemTable *l = PlatiDB->Plati1->Clone();
    // Lines hidden by the grid's filter must count too, or their suppliers would drop out of the
    // summary.
    l->SetFiltered(false);
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t part = C(l, fPLATI1_CodPart);
        if (s->Locate("CodPart", part, {}))
            s->Edit();
        else
        {
            s->Append();
            s->Fields(fPLATIPART_CodPart)->SetAsLargeInt(part);
            s->Fields(fPLATIPART_Den_Part)->SetAsString(l->Fields(fPLATI1_DenPart)->AsString());
            s->Fields(fPLATIPART_Doclegatura)->SetAsString("?");
            s->Fields(fPLATIPART_CodFiscal)->SetAsString(l->Fields(fPLATI1_CodFiscal)->AsString());
            s->Fields(fPLATIPART_SimbolClasa)->SetAsString(l->Fields(fPLATI1_SimbolClasa)->AsString());
            s->Fields(fPLATIPART_Avans)->SetAsLargeInt(C(l, fPLATI1_Avans));
            s->Fields(fPLATIPART_CodPers)->SetAsLargeInt(C(l, fPLATI1_CodPers));
            s->Fields(fPLATIPART_CodCont)->SetAsLargeInt(C(l, fPLATI1_CodCont));
            s->Fields(fPLATIPART_Suma)->SetAsFloat(0);
            s->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(0);
        }
        const int64_t v = Centi(l->Fields(fPLATI1_Valoare)->AsFloat());
        s->Fields(fPLATIPART_Suma)->SetAsFloat(double(Centi(s->Fields(fPLATIPART_Suma)->AsFloat()) + v) / 100);
        s->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(
            double(Centi(s->Fields(fPLATIPART_SumaDetalii)->AsFloat()) + v) / 100);
        // Both totals grow from the same lines and cannot differ, so the row is marked as matched
        // without calling CheckCoerenta.
        s->Fields(fPLATIPART_Doclegatura)->SetAsString("X");
        s->Post();
    }
    SkipDataCh = false;
}

// Adds up a payee's lines, hidden ones included. Kinds 0 and 1 go by supplier, so its obligations
// and advances are summed together; kind 2 goes by person and the rest by account. No matching
// line gives 0.
double TEPlati::GetSumaDinDetalii(int64_t Tip, int64_t CodPart, int64_t CodPers, int64_t CodCont)
{
    TMemTable *l = PlatiDB->Plati1->Clone();
    l->SetFiltered(false);
    int64_t suma = 0;
    for (l->First(); !l->Eof(); l->Next())
    {
        const bool al = Tip < 2    ? C(l, fPLATI1_CodPart) == CodPart
                        : Tip == 2 ? C(l, fPLATI1_CodPers) == CodPers
                                   : C(l, fPLATI1_CodCont) == CodCont;
        if (al)
            suma += Centi(l->Fields(fPLATI1_Valoare)->AsFloat());
    }
    return double(suma) / 100;
}

// Marks the row "X" when its amount equals its lines to the cent and "?" otherwise. It always ends
// in Post, and callers rely on that to save the amounts they have just written.
void TEPlati::CheckCoerenta(TDataSet *aPlatiPart)
{
    Editeaza(aPlatiPart);
    const bool egal = Centi(aPlatiPart->Fields(fPLATIPART_Suma)->AsFloat()) ==
                      Centi(aPlatiPart->Fields(fPLATIPART_SumaDetalii)->AsFloat());
    aPlatiPart->Fields(fPLATIPART_Doclegatura)->SetAsString(egal ? "X" : "?");
    aPlatiPart->Post();
}

// A line with Stinsa 1 is a payment already made and may be neither deleted nor given another
// amount. The message is shown here, so callers simply leave the line alone.
bool TEPlati::StergereValida(TDataSet *aPlati1)
{
    if (C(aPlati1, fPLATI1_Stinsa) == 1)
    {
        Informatie("Nu poti sterge sau modifica valoarea unei plati deja efectuate");
        return false;
    }
    return true;
}

// Deletes the current line and lowers its payee's summary row to what the remaining lines give,
// removing the row when that is zero.
void TEPlati::QlvDBButton1Click(TObject *)
{
    TDataSet *s = PlatiDB->PlatiPart, *l = PlatiDB->Plati1;
    EsteEditat(s);
    SkipDataCh = true;
    struct Reset
    {
        bool &b;
        ~Reset() { b = false; }
    } reset{SkipDataCh};
    if (!l->Active() || l->IsEmpty() || !StergereValida(l))
        return;
    // Taken before the deletion, because afterwards the cursor stands on a different line.
    const int64_t part = C(l, fPLATI1_CodPart), pers = C(l, fPLATI1_CodPers), cont = C(l, fPLATI1_CodCont),
                  tip = C(l, fPLATI1_Avans);
    l->Delete();
    TMemTable *c = PlatiDB->PlatiPart->Clone();
    c->SetFiltered(false);
    // Persons and accounts are looked up by their own codes first; suppliers go straight to the
    // search by CodPart.
    bool gasit = tip == 2 ? c->Locate("CodPers", pers, {}) : tip == 3 ? c->Locate("CodCont", cont, {}) : false;
    if (!gasit)
        gasit = c->Locate("CodPart", part, {});
    if (gasit)
    {
        const double suma = GetSumaDinDetalii(tip, part, pers, cont);
        c->Edit();
        c->Fields(fPLATIPART_Suma)->SetAsFloat(suma);
        c->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(suma);
        CheckCoerenta(c);
        if (Centi(suma) == 0)
            c->Delete();
    }
    CalculeazaTotal();
}

// Follows an amount typed in the summary: updates the mark and the total. Unlike CheckCoerenta it
// does not post, since the user is still in the row.
void TEPlati::DsPlatiPartDataChange(TObject *, TField *Field)
{
    if (!Field || SkipDataCh || !PlatiDB)
        return;
    TDataSet *s = PlatiDB->PlatiPart;
    const bool suma = Field == s->Fields(fPLATIPART_Suma), detalii = Field == s->Fields(fPLATIPART_SumaDetalii);
    if (!suma && !detalii)
        return;
    SkipDataCh = true;
    // With this export the mark is kept for suppliers only; a person's row has its details in
    // Plati2.
    if (!PlatiDB->ExportBRDKyriba || C(s, fPLATIPART_CodPart) > 0)
    {
        const bool egal =
            Centi(s->Fields(fPLATIPART_Suma)->AsFloat()) == Centi(s->Fields(fPLATIPART_SumaDetalii)->AsFloat());
        Editeaza(s);
        s->Fields(fPLATIPART_Doclegatura)->SetAsString(egal ? "X" : "?");
    }
    if (suma)
        CalculeazaTotal();
    SkipDataCh = false;
}

// Locks the amount on a person's row for this export, because there it follows the payments in
// Plati2. It has to be set again on each scroll, as the column is shared by rows of both sorts.
void TEPlati::PlatiPartAfterScroll(TDataSet *DataSet)
{
    if (TQlvDBColumn *c = ColoanaPlati(GridPlatiX, "Suma"))
        c->SetReadOnly(PlatiDB->ExportBRDKyriba && DataSet && DataSet->Active() && !DataSet->IsEmpty() &&
                       C(DataSet, fPLATIPART_CodPers) != 0);
}

// Only "X" gives normal green text; the "?" mark, and an empty value too, show in bold red.
void TEPlati::CuloareDocLegatura(const String &Doclegatura, TColor &Text, bool &Bold)
{
    const bool ok = Doclegatura == "X";
    Text = ok ? RGB(0, 0x80, 0) : RGB(0xFF, 0, 0);
    Bold = !ok;
}

// Finds the document to open for an obligation. On false the outputs must not be used: they are
// untouched if the obligation has no general record, but already filled if the second query finds
// nothing.
bool TEPlati::DocumentObligatie(int64_t CodObligPIF, int32_t &TipDoc, int64_t &CodDoc)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // the general record's type and document: the obligation has columns of the same names
    q.SetSQLText("SELECT  G.TIPDOC, G.CODDOC  FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G WHERE O.CODOBLIGPIF = " +
                 IntToStr(CodObligPIF) + " AND G.CODGENERAL = O.CODGENERAL");
    q.Open();
    if (q.IsEmpty())
        return false;
    TipDoc = int32_t(q.Fields(0)->AsLargeInt());
    CodDoc = q.Fields(1)->AsLargeInt();
    // For type 5 the document opened is the one named by CODINTR, so CodDoc is replaced while
    // TipDoc stays 5.
    if (TipDoc == 5)
    {
        TQlvDBSQLTable d(nullptr);
        d.SetConnection(Qlv32_MainSQLConnection);
        d.SetSQLText("SELECT CODINTR FROM <OWNER>.DVI WHERE CODDVI = " + IntToStr(CodDoc));
        d.Open();
        if (d.IsEmpty())
            return false;
        CodDoc = d.Fields(0)->AsLargeInt();
    }
    return true;
}

// Direct payments have no obligation behind them, so there is no document to open for their lines.
void TEPlati::GridPlatiDblClick(TObject *)
{
    TDataSet *l = PlatiDB->Plati1;
    if (!l->Active() || l->IsEmpty() || Fara(C(l, fPLATI1_CodObligPIF)))
        return;
    int32_t tip = 0;
    int64_t cod = 0;
    if (DocumentObligatie(C(l, fPLATI1_CodObligPIF), tip, cod))
        DeschideEditForm(this, cod, tip);
}

// ---- supplier bank data and export ---------------------------------------------------------------------------

void TEPlati::GridPlatiColumns7TitleButtonClick(TObject *)
{
    TDataSet *l = PlatiDB->Plati1;
    EsteEditat(l);
    const int64_t moneda = Antet()->Fields(fPLATI_CodMoneda)->AsLargeInt();
    for (l->First(); !l->Eof(); l->Next())
    {
        String swift, bnr;
        int64_t bank = 0, comision = 0;
        const String cont =
            GetContFurn(C(l, fPLATI1_CodPart), moneda, int32_t(C(l, fPLATI1_SplitTVA)), swift, bnr, bank, comision);
        // A supplier without an account on record leaves the line as it is. Where one is found, it
        // replaces what the line had, an account picked by hand included.
        if (cont.isEmpty())
            continue;
        l->Edit();
        l->Fields(fPLATI1_ContDest)->SetAsString(cont);
        l->Fields(fPLATI1_CodSwift)->SetAsString(swift);
        l->Fields(fPLATI1_CodBNR)->SetAsString(bnr);
        l->Fields(fPLATI1_CodBank)->SetAsLargeInt(bank);
        l->Fields(fPLATI1_TipComision)->SetAsString(DecodeComision(comision));
        l->Post();
    }
}

void TEPlati::GridPlatiColumns8TitleButtonClick(TObject *)
{
    TDataSet *l = PlatiDB->Plati1;
    EsteEditat(l);
    for (l->First(); !l->Eof(); l->Next())
    {
        const String adresa = GetAdresaFurn(C(l, fPLATI1_CodPart));
        // An unknown address does not erase the one already on the line.
        if (adresa.isEmpty())
            continue;
        l->Edit();
        l->Fields(fPLATI1_AdresaFurn)->SetAsString(adresa);
        l->Post();
    }
}

void TEPlati::GridPlatiEditButtonClick(TObject *)
{
    TField *f = GridPlati->SelectedField();
    TDataSet *l = PlatiDB->Plati1;
    if (!f || !SameText(f->FieldName(), "ContDest") || !l->Active() || l->IsEmpty())
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CONTBANCA FROM <OWNER>.NPARTB WHERE CODPART = " + IntToStr(C(l, fPLATI1_CodPart)));
    q.Open();
    TQlvListDlg dlg(nullptr);
    // The answer is used as an index into conturi, so the list must keep the order in which the
    // accounts were added.
    dlg.SetSorted(false);
    std::vector<String> conturi;
    for (q.First(); !q.Eof(); q.Next())
    {
        conturi.push_back(q.Fields(0)->AsString());
        dlg.Add(conturi.back(), nullptr);
    }
    const int ales = dlg.Execute(GridPlati);
    // Covers a list closed without a choice and a supplier without accounts; the line is then not
    // even put in edit.
    if (ales < 0 || ales >= int(conturi.size()))
        return;
    Editeaza(l);
    l->Fields(fPLATI1_ContDest)->SetAsString(conturi[size_t(ales)]);
}

// Setting the key to 0 discards typed characters in the commission column, whose text comes from
// DecodeComision.
void TEPlati::GridPlatiKeyPress(TQlvDBGrid *Grid, char16_t &Key)
{
    if (TField *f = Grid ? Grid->SelectedField() : nullptr)
        if (SameText(f->FieldName(), "TipComision"))
            Key = 0;
}

// Posts the line being edited so the export includes it. The ordinary export runs at once; the
// other first needs an export folder and an approved document, and then lets the user pick the
// kind of file from a menu.
void TEPlati::BExportClick(TObject *)
{
    TDataSet *h = Antet();
    EsteEditat(PlatiDB->Plati1);
    if (!PlatiDB->ExportBRDKyriba)
    {
        ExportaPlatiBanca(h, PlatiDB->Plati1);
        return;
    }
    // the same refusals before the menu of the platform's files
    DirExport = KConst ? KConst->GetConstObj("DirExpMT103", true)->Valoare : String();
    if (Trim(DirExport).isEmpty())
    {
        Informatie("Seteaza in constante directorul pentru export");
        return;
    }
    if (h->FieldByName("Aprobat")->AsLargeInt() == 0)
    {
        Informatie("Documentul nu este aprobat");
        return;
    }
    PExportKyriba->Popup(BExport->Left(), BExport->Top() + BExport->Height());
}

// Comes after BExportClick, which fills DirExport and tests the approval before opening the menu.
// Both suppliers' lines and employees' payments are passed, and Tip says which file is wanted.
void TEPlati::Platidomestice1Click(TTipExportKyriba Tip)
{
    ExportaPlatiKyriba(Antet(), PlatiDB->Plati1, PlatiDB->Plati2, Tip);
}

// The year is the working year of the session, not that of the document on screen.
void TEPlati::QlvDBTouchButton1Click(TObject *) { DoBugetareAnaliza(0, fg_AnLuna_Lucru().An, 1, 12); }
