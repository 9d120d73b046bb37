// The payment terms dialog of an order.
#include "sales/orders/CTipPlataCmd.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

#include <cmath>

TETipPlataCmd *ETipPlataCmd = nullptr;

namespace
{
void Eroare(const String &Text) { MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0); }
} // namespace

// Neither dataset is owned, and both must outlive the dialog. The order of steps matters: the
// total is read before it is distributed, and the existing rows are recalculated before the
// dialog's own insert handlers are attached.
TETipPlataCmd::TETipPlataCmd(TComponent *AOwner, TDataSet *Termene, TDataSet *Antet)
    : TQlvDBEditForm(AOwner), FTermene(Termene), FAntet(Antet)
{
    SetName("ETipPlataCmd");
    CreateTitleBar();
    SetCaption("Tipuri de plata pe termene");
    SetBounds(100, 100, 460, 300);
    Dstermene = new TDataSource(this);
    // Set before the dataset is bound, so the handler may run during construction; it ignores
    // calls that carry no field.
    Dstermene->OnDataChange = [this](TObject *s, TField *f) { DstermeneDataChange(s, f); };
    auto *p = intrarifrm::Panou(this, this, "PButoane", String(), 0, 0, 460, 32, alTop);
    bAddTermen = intrarifrm::Buton(this, p, "bAddTermen", "+", 2, 2, 30);
    BDelTermen = intrarifrm::Buton(this, p, "BDelTermen", "-", 34, 2, 30);
    BOk = intrarifrm::Buton(this, p, "BOk", "OK", 380, 2, 70);
    bAddTermen->OnClick = [this](TObject *s) { bAddTermenClick(s); };
    BDelTermen->OnClick = [this](TObject *s) { BDelTermenClick(s); };
    BOk->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    GridTermene = iesirifrm::Grila(this, this, "GridTermene", Dstermene, alClient);
    iesirifrm::Coloane(GridTermene, {{"Zile", "Zile"}, {"Procent", "Procent"}, {"Valoare", "Valoare"},
                                     {"TipPlata", "Tip Plata"}});
    if (TQlvDBColumn *c = GridTermene->GetColumnByFieldName("TipPlata"))
        ListaTipuriPlata(0, c->PickList());
    // bound once the columns stand, so that the grid shows only them
    Dstermene->SetDataSet(Termene);
    // 1
    ValoareTotala = FAntet->FieldByName("Valoare")->AsFloat();
    // 2
    if (AntetEditabil())
        DistribuieValoareTotala();
    // 3
    HandleDatasetsEvents();
    // 4
    GridTermene->SetReadOnly(FAntet->State() == dsBrowse);
    bAddTermen->SetEnabled(AntetEditabil());
    BDelTermen->SetEnabled(AntetEditabil());
}

// The handlers put on the terms table capture this dialog, so the previous ones must be back
// before it goes; otherwise the next insert would call into a destroyed object.
TETipPlataCmd::~TETipPlataCmd()
{
    ResetDatasetsEvents();
    if (Dstermene)
        Dstermene->OnDataChange = nullptr;
    if (ETipPlataCmd == this)
        ETipPlataCmd = nullptr;
}

bool TETipPlataCmd::AntetEditabil() const
{
    return FAntet->State() == dsInsert || FAntet->State() == dsEdit;
}

// The number before "==" is the payment type's code, and Bit is its mark in the partner's set.
// Codes 1 to 5 use 1, 2, 4, 8 and 16, but 7 to 9 use 128, 256 and 512, so the bit cannot be
// computed from the code by one rule. Entries with bit 0 are listed for any set: ModPlata 5 (1 +
// 4) gives codes 0, 1, 3 and 6.
void TETipPlataCmd::ListaTipuriPlata(int32_t ModPlata, TStrings *Lista)
{
    Lista->Clear();
    if (ModPlata == 0)
    {
        for (const char *s : {"0==....nedefinit...", "1==Numerar", "2==Ordin Plata", "3==Cec", "4==Bilet la Ordin",
                              "5==Compensare", "6==Majorari", "7==CEC/BO girat", "8==BO avalizat", "9==Avans"})
            Lista->Add(s);
        return;
    }
    struct Tip
    {
        const char *Text;
        int32_t Bit;
    };
    for (const Tip &t : {Tip{"0==..nedefinit...", 0}, Tip{"1==Numerar", 1}, Tip{"2==Ordin Plata", 2},
                         Tip{"3==Cec", 4}, Tip{"4==Bilet la Ordin", 8}, Tip{"5==Compensare", 16},
                         Tip{"6==Majorari", 0}, Tip{"7==CEC/BO girat", 128}, Tip{"8==BO avalizat", 256},
                         Tip{"9==Avans", 512}})
        if (t.Bit == 0 || (ModPlata & t.Bit) != 0)
            Lista->Add(t.Text);
}

void TETipPlataCmd::QlvTitleFormShow()
{
    GridTermene->InitConfig(Name(), "0", "?");
    CheckModuriPlataPartener();
}

// Looks up the partner's modes for the document date. A result of 0 leaves the full list from the
// constructor in place. FModPlataPart also decides the default type in TermenOnNewRecord.
void TETipPlataCmd::CheckModuriPlataPartener()
{
    FModPlataPart = GetModPlataPartener(int32_t(FAntet->FieldByName("Partener")->AsLargeInt()),
                                        double(FAntet->FieldByName("DataDoc")->AsDateTime()));
    if (FModPlataPart == 0)
        return;
    if (TQlvDBColumn *c = GridTermene->GetColumnByFieldName("TipPlata"))
        ListaTipuriPlata(FModPlataPart, c->PickList());
}

// FLegat keeps a second call from saving the dialog's own handlers as the originals, which
// ResetDatasetsEvents would then put back.
void TETipPlataCmd::HandleDatasetsEvents()
{
    if (FLegat)
        return;
    InitOnNewRecord = FTermene->OnNewRecord;
    InitBeforeInsert = FTermene->BeforeInsert;
    InitBeforeDelete = FTermene->BeforeDelete;
    FTermene->OnNewRecord = [this](TDataSet *d) { TermenOnNewRecord(d); };
    FTermene->BeforeInsert = [this](TDataSet *d) { TermenBeforeInsert(d); };
    FLegat = true;
}

void TETipPlataCmd::ResetDatasetsEvents()
{
    if (!FLegat)
        return;
    FTermene->OnNewRecord = InitOnNewRecord;
    FTermene->BeforeInsert = InitBeforeInsert;
    FTermene->BeforeDelete = InitBeforeDelete;
    FLegat = false;
}

// Sums over a cloned cursor, so the grid's current row does not move and no data-change events
// come from the walk. Edits not yet posted must be posted first to count.
double TETipPlataCmd::Suma(int32_t Pozitie) const
{
    double s = 0;
    TMemTable c(nullptr);
    c.CloneCursor(*FTermene, true);
    for (c.First(); !c.Eof(); c.Next())
        s += c.Fields(Pozitie)->AsFloat();
    return s;
}

double TETipPlataCmd::SumaValori() const { return Suma(fTERMENECMD_Valoare); }
double TETipPlataCmd::SumaProcente() const { return Suma(fTERMENECMD_Procent); }
double TETipPlataCmd::GetRestValoare() const { return ValoareTotala - SumaValori(); }

// Percentages are the fixed part here: after a change of the order's value, each term's value is
// recalculated from its percent. With a total of 2000, a 30 percent term becomes 600. The guard
// flag keeps DstermeneDataChange from validating half-updated rows.
void TETipPlataCmd::DistribuieValoareTotala()
{
    intrarifrm::TGarda garda(fSkipTermenDatachange);
    for (FTermene->Last(); !FTermene->Bof() && !FTermene->IsEmpty(); FTermene->Prior())
    {
        intrarifrm::Edit(FTermene);
        FTermene->Fields(fTERMENECMD_Valoare)
            ->SetAsFloat(ValoareTotala * FTermene->Fields(fTERMENECMD_Procent)->AsFloat() / 100);
        FTermene->Post();
        if (FTermene->RecNo() <= 1)
            break;
    }
}

// Refuses a new term when nothing is left to share out; the small threshold absorbs floating-point
// remainders. Abort raises EAbort, which bAddTermenClick catches quietly.
void TETipPlataCmd::TermenBeforeInsert(TDataSet *)
{
    if (!(GetRestValoare() > 0.0001))
        Abort();
}

// A new term takes whatever is left: with a total of 1000 and 300 already in terms, it gets 700
// and 70 percent. A zero total gives 100 percent instead of a division by zero.
void TETipPlataCmd::TermenOnNewRecord(TDataSet *d)
{
    intrarifrm::TGarda garda(fSkipTermenDatachange);
    const double rest = GetRestValoare();
    d->Fields(fTERMENECMD_Valoare)->SetAsFloat(rest);
    d->Fields(fTERMENECMD_Procent)->SetAsFloat(ValoareTotala == 0 ? 100 : rest * 100 / ValoareTotala);
    d->Fields(fTERMENECMD_Tipplata)->SetAsInteger(ModPlataImplicit(FModPlataPart));
}

void TETipPlataCmd::bAddTermenClick(TObject *)
{
    try
    {
        FTermene->Append();
    }
    catch (const EAbort &)
    {
        // the order's value is all in the terms: nothing is added
        return;
    }
}

void TETipPlataCmd::BDelTermenClick(TObject *)
{
    if (!FTermene->IsEmpty())
        FTermene->Delete();
}

void TETipPlataCmd::ZeroRand(bool Depasit, const String &Mesaj)
{
    if (!Depasit)
        return;
    {
        // The inner block ends the guard before the message appears, so the flag covers only the
        // two writes.
        intrarifrm::TGarda garda(fSkipTermenDatachange);
        intrarifrm::Edit(FTermene);
        FTermene->Fields(fTERMENECMD_Procent)->SetAsFloat(0);
        FTermene->Fields(fTERMENECMD_Valoare)->SetAsFloat(0);
        FTermene->Post();
    }
    Eroare(Mesaj);
}

// Rounding to two decimals first lets shares such as three times 33.3333 pass without a false
// overrun from tiny remainders.
void TETipPlataCmd::ValideazaProcent()
{
    // posted first: the sums read the table's clone
    intrarifrm::Post(FTermene);
    ZeroRand(QlvRound(SumaProcente(), 2) > 100, "Suma procentelor depaseste 100 % !");
}

void TETipPlataCmd::ValideazaValoare()
{
    intrarifrm::Post(FTermene);
    ZeroRand(SumaValori() > ValoareTotala, "Valoare prea mare !#Suma valorilor depaseste valoarea documentului !");
}

// Percent and value each recalculate the other, and the two flags stop that from going round in
// circles. A typed percent of 25 on a total of 400 sets the value to 100; that write comes back
// here as a value change and is ignored because flgFromProcent is set. In the other direction the
// derived percent is still validated, but it does not rewrite the value the user typed.
void TETipPlataCmd::DstermeneDataChange(TObject *, TField *Field)
{
    if (!Field || fSkipTermenDatachange)
        return;
    if (Field->Index() == fTERMENECMD_Procent)
    {
        ValideazaProcent();
        if (flgFromValoare)
            return;
        intrarifrm::TGarda garda(flgFromProcent);
        // Validation has posted the row, so it must be put back into edit before the other field
        // is written.
        intrarifrm::Edit(FTermene);
        FTermene->Fields(fTERMENECMD_Valoare)
            ->SetAsFloat(ValoareTotala * FTermene->Fields(fTERMENECMD_Procent)->AsFloat() / 100);
    }
    else if (Field->Index() == fTERMENECMD_Valoare && !flgFromProcent)
    {
        ValideazaValoare();
        intrarifrm::TGarda garda(flgFromValoare);
        intrarifrm::Edit(FTermene);
        const double v = FTermene->Fields(fTERMENECMD_Valoare)->AsFloat();
        FTermene->Fields(fTERMENECMD_Procent)->SetAsFloat(ValoareTotala == 0 ? 100 : v * 100 / ValoareTotala);
    }
}

bool TETipPlataCmd::CloseQuery()
{
    intrarifrm::Post(FTermene);
    if (SumaValori() == 0)
        return true;
    if (std::fabs(QlvRound(SumaProcente(), 2) - 100) > 1)
    {
        MultiLangMsgDlg("Suma procentelor trebuie sa fie 100", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        if (AntetEditabil())
            return false;
    }
    return true;
}
