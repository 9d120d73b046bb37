// The quantity take-over engine of the take-over windows.
#include "tools/QlvToolsPrelCant.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Bcd.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <cmath>

namespace
{
// Quantities are kept to 7 decimals: below half the last one they are the same.
bool Zero(double x)
{
    return std::fabs(x) < 5e-8;
}
bool Egal(double a, double b)
{
    // The bound is on the difference, not on the ratio, so 1.00000003 equals 1 while 1.0000001
    // does not.
    return Zero(a - b);
}

bool InEditare(const TDataSet *t)
{
    return t->State() == dsEdit || t->State() == dsInsert;
}

// A flag that holds only while its scope runs, also when it ends by an exception.
struct Steag
{
    bool &f;
    explicit Steag(bool &s) : f(s) { f = true; }
    // Leaving sets false, not the value found on entry, so two of these nested on one flag would
    // clear it when the inner one ends.
    ~Steag() { f = false; }
};

// The controls of a dataset come back whatever happens in between.
struct FaraControale
{
    TDataSet *t;
    bool activ;
    // With a false the object does nothing, which lets the walks declare it unconditionally and
    // switch the controls off only in fast mode.
    FaraControale(TDataSet *d, bool a) : t(d), activ(a)
    {
        if (activ)
            t->DisableControls();
    }
    ~FaraControale()
    {
        if (activ)
            t->EnableControls();
    }
};

struct Clepsidra
{
    Clepsidra()
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~Clepsidra()
    {
        if (Screen)
            Screen->SetCursor(crDefault);
    }
};

// The progress window is closed by the walk that opened it, also when a step fails.
struct Progres
{
    bool deschis;
    // When a progress window is already up, deschis stays false and this object neither resets,
    // advances nor closes it; the window belongs to the outer walk.
    Progres(const String &Mesaj, int Pasi) : deschis(!AllreadyProgress())
    {
        if (!deschis)
            return;
        InitProgress(nullptr, nullptr, nullptr, Mesaj, false);
        SetProgressMsg("?", 0, Pasi, " ");
    }
    void Pas() const
    {
        if (deschis)
            RunProgress(" ");
    }
    ~Progres()
    {
        if (deschis)
            CloseProgress();
    }
};
} // namespace

TPrelCantObj::TPrelCantObj(bool aMarire, TQlvDBGrid *aGrid) : FFactor(1.0), FGrid(aGrid), FMarire(aMarire)
{
    OnCanSelect = nullptr;
}

void TPrelCantObj::SetTotalStins(double Value)
{
    // Rounding to 7 decimals stops binary noise from piling up over many small additions. The
    // event fires on each call, also when the value stays the same.
    FTotalStins = QlvRound(Value, 7);
    if (OnTotalStinsChanged)
        OnTotalStinsChanged(this);
}

void TPrelCantObj::SetTotalStinsV(double Value)
{
    FTotalStinsV = QlvRound(Value, 7);
    if (OnTotalStinsVChanged)
        OnTotalStinsVChanged(this);
}

void TPrelCantObj::SetRestDeStins(double Value)
{
    FRestDeStins = QlvRound(Value, 7);
    if (OnRestDeStinsChanged)
        OnRestDeStinsChanged(this);
}

double TPrelCantObj::DivCantPerBucata(double Cant) const
{
    if (Zero(UMPerBucata))
        return Cant;
    // Cuts to whole pieces towards zero: 10 with pieces of 3 gives 9, and -10 gives -9. A piece
    // size of zero means no cutting.
    return std::trunc(Cant / UMPerBucata) * UMPerBucata;
}

double TPrelCantObj::Initial() const
{
    return PrelTable->Fields(fld_Initial)->AsFloat();
}
double TPrelCantObj::Preluat() const
{
    return PrelTable->Fields(fld_Preluat)->AsFloat();
}
double TPrelCantObj::Ramas() const
{
    return PrelTable->Fields(fld_Ramas)->AsFloat();
}

void TPrelCantObj::Scrie(int32_t pos, double v)
{
    PrelTable->Fields(pos)->SetAsBCD(TBcd::FromDouble(v));
}

void TPrelCantObj::InEditare()
{
    // The leading :: is needed, because this method hides the file's function of the same name and
    // would otherwise be the one looked up.
    if (!::InEditare(PrelTable))
        PrelTable->Edit();
}

// A bounded quantity is written with the controls off, so that no edit is processed for it; the record change
// that re-enabling the controls raises must not lose the taken quantity the current edit started from.
void TPrelCantObj::Corecteaza(double Valoare, bool Avertizare)
{
    const double old = FOldPreluat;
    {
        FaraControale fara(PrelTable, true);
        InEditare();
        Scrie(fld_Preluat, Valoare);
        if (Avertizare)
            MultiLangMsgDlg("Exista rezervari pentru alte documente !##Actionati butonul \"Rezerv. alte doc.\" pentru "
                            "a le elibera !",
                            "Alte rezervari", mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    FOldPreluat = old;
}

void TPrelCantObj::LimiteazaNormal()
{
    const double liber = Initial() - CantBlocat;
    // FRestDeStins already excludes what this row took before the edit, so FOldPreluat is added
    // back. The target is in converted value and the row in its own units, hence the division.
    // With Initial 10, CantBlocat 2, rest 30, factor 5 and 1 taken before, liber is 8 and necesar
    // 7, so an entered 9 becomes 7.
    const double necesar = FRestDeStins / FFactor + FOldPreluat;
    double maxim;
    if (Zero(FValDeStins) || (AllowPreluatMaiMult && !FromInclude))
        maxim = Initial();
    else
        maxim = std::min(liber, necesar);

    // The Zero test lets a tiny negative rounding remainder count as no target instead of falling
    // into the negative branch.
    if (FValDeStins >= 0 || Zero(FValDeStins))
    {
        // AllowRestNegativ exempts a quantity that was typed in, but not one written while
        // IncludeValoare runs: that method relies on being cut here.
        const bool corectez = !IncasareVirament && !(AllowRestNegativ && !FromInclude);
        if (Preluat() > maxim && !Egal(Preluat(), maxim) && corectez)
            Corecteaza(Zero(FValDeStins) ? Initial() : std::max(0.0, std::min(liber, necesar)), false);
        return;
    }
    // For a negative target the limit is left to the handler, which changes v in place. Without a
    // handler the quantity stays as entered.
    if (!Zero(Preluat()) && OnCheckPreluat)
    {
        double v = Preluat();
        OnCheckPreluat(v);
        if (!Egal(v, Preluat()))
            Corecteaza(v, false);
    }
}

void TPrelCantObj::LimiteazaMarire()
{
    const double liber = Initial() - CantBlocat;
    if (!(FValDeStins < 0 && !Zero(FValDeStins) && Preluat() < 0 && liber + Preluat() < 0))
        return;
    // Taken quantities are negative here. With Initial 10, CantBlocat 4, a rest of -20, factor 1
    // and nothing taken before, an entered -8 exceeds the free 6 and becomes -6, which leaves the
    // blocked 4 in place.
    const double valoare = -std::min(liber, std::fabs(FRestDeStins) / FFactor + FOldPreluat);
    // FromInventar must be tested first: PreluatChanged switches AllowRestNegativ on for it, so
    // the second condition alone would skip the correction for a typed quantity.
    if (FromInventar)
        Corecteaza(valoare, true);
    else if (!(AllowRestNegativ && !FromInclude))
        Corecteaza(valoare, false);
}

void TPrelCantObj::PreluatChanged(TObject *)
{
    // AllowRestNegativ is raised only for this one change; the local object puts the owner's
    // setting back on every exit, exceptions included.
    const bool restNegativ = AllowRestNegativ;
    struct Reface
    {
        bool &f;
        bool v;
        ~Reface() { f = v; }
    } reface{AllowRestNegativ, restNegativ};
    if (Initial() < 0 || FromInventar)
        AllowRestNegativ = true;

    // Kept apart because FOldPreluat is overwritten below, before the final event needs the
    // starting quantity.
    const double o = FOldPreluat;
    if (FMarire)
        LimiteazaMarire();
    else
        LimiteazaNormal();

    const double p = Preluat();
    // The totals move by the difference from FOldPreluat, which must therefore belong to the
    // current row. Going from 2 to 5 at factor 4 adds 12 to TotalStins and 3 to TotalStinsV, and
    // lowers the rest by 12. The bound must run first, or the totals would include a quantity that
    // is then cut.
    SetTotalStins(FTotalStins - (FOldPreluat - p) * FFactor);
    SetTotalStinsV(FTotalStinsV - (FOldPreluat - p));
    if (AllowRestNegativ || !Zero(FValDeStins))
        SetRestDeStins(FRestDeStins + (FOldPreluat - p) * FFactor);
    UltimaPreluare = p - FOldPreluat;
    // From here the new quantity is the baseline, so processing the same quantity again moves no
    // total.
    FOldPreluat = p;

    InEditare();
    Scrie(fld_Ramas, QlvRound(FMarire ? Initial() + Preluat() : Initial() - Preluat(), 7));
    TryToPost(PrelTable);

    // The event receives the change of the remaining quantity, not of the taken one: 2 to 5
    // reports -3 normally and +3 when FMarire is set.
    if (OnPreluatChanged)
        OnPreluatChanged(FMarire ? p - o : o - p);
}

void TPrelCantObj::PreluatRecordChanged(TObject *)
{
    // Must run on arriving at a row, before its quantity is edited; otherwise PreluatChanged would
    // measure the difference against another row's quantity.
    if (PrelTable && PrelTable->Active())
        FOldPreluat = Preluat();
}

void TPrelCantObj::IncludeValoare(double CantValida)
{
    Steag steag(FromInclude);
    // Only the TotRamas marker is cut to whole pieces; an explicit quantity is used as given.
    const double k = Egal(CantValida, TotRamas) ? DivCantPerBucata(Ramas()) : CantValida;

    // In this mode the row takes the whole rest whatever CantValida says, and it is left in edit
    // state for the caller.
    if (FMarire)
    {
        if (Zero(FRestDeStins))
            return;
        InEditare();
        Scrie(fld_Preluat, FRestDeStins);
        ++Preluate;
        return;
    }

    bool poate = true;
    // With the limit on, a positive rest needs a row that still has something left, a negative
    // rest accepts any row, and a zero rest accepts none.
    if (FLimitaDeStins)
    {
        poate = false;
        if (FRestDeStins > 0 && !Zero(FRestDeStins))
            poate = !Zero(Ramas());
        else if (FRestDeStins < 0 && !Zero(FRestDeStins))
            poate = true;
    }
    if (poate && OnCanSelect)
        OnCanSelect(PrelTable, poate);
    if (!poate)
        return;

    InEditare();
    if (Zero(FValDeStins) || IncasareVirament)
    {
        Scrie(fld_Preluat, QlvRound(Preluat() + k, 7));
        ++Preluate;
    }
    else if (FValDeStins > 0)
        // the bound applied when the change is processed cuts it to what the target still needs
        Scrie(fld_Preluat, QlvRound(Preluat() + k, 7));
    else if (OnCheckPreluat)
    {
        // The taken quantity is cleared before the handler is asked, so it judges the whole rest
        // against a row with nothing taken.
        Scrie(fld_Preluat, 0);
        double v = FRestDeStins;
        OnCheckPreluat(v);
        PrelTable->Edit();
        Scrie(fld_Preluat, v);
        ++Preluate;
    }
    else
    {
        Scrie(fld_Preluat, FRestDeStins);
        ++Preluate;
    }
    TryToPost(PrelTable);
}

void TPrelCantObj::ExcludeValoare()
{
    Steag steag(FromExclude);
    InEditare();
    // This must precede the clearing below, since it needs the old taken quantity: Ramas 7 with -3
    // taken returns to 10. In the normal mode PreluatChanged recomputes the column.
    if (FMarire)
        Scrie(fld_Ramas, QlvRound(Ramas() - Preluat(), 7));
    Scrie(fld_Preluat, 0);
    TryToPost(PrelTable);
}

void TPrelCantObj::SelectValColoana(int32_t FieldIndex, double CantValida)
{
    if (FieldIndex == fld_Ramas)
        IncludeValoare(CantValida);
    else if (FieldIndex == fld_Preluat && !Zero(Preluat()))
        ExcludeValoare();
}

bool TPrelCantObj::InSelectie() const
{
    // Without a grid there is no selection to respect, so each row qualifies.
    return !FGrid || FGrid->SelectieValida();
}

void TPrelCantObj::ActualizeazaFactor()
{
    TField *moneda = PrelTable->FindField("CodMoneda");
    TField *curs = PrelTable->FindField("Curs");
    if (!moneda || !curs)
        return;
    FFactor = moneda->AsLargeInt() == 0 ? 1 : curs->AsFloat();
    // A rate below half of the fifth decimal, such as 0.000004, is replaced by 1, because the
    // limits divide by the factor.
    if (Zero(QlvRound(FFactor, 5)))
        FFactor = 1;
}

void TPrelCantObj::SelectAll(TDirectieParcurgere Directie)
{
    struct Final
    {
        int32_t &n;
        // DePreluat caps a single walk; it is cleared on every exit so that the next walk starts
        // uncapped.
        ~Final() { n = 0; }
    } final{DePreluat};
    Progres progres("Selectez toate articolele", PrelTable->RecordCount());
    Preluate = 0;
    FDeStinsInitial = FRestDeStins;
    Clepsidra clepsidra;
    FaraControale fara(PrelTable, PreluareRapida);

    const bool sus = Directie == tTopBottom;
    if (sus)
        PrelTable->First();
    else
        PrelTable->Last();
    // The early stop applies only to a target that was positive at the start; in other cases the
    // walk goes to the end of the rows.
    while (!(sus ? PrelTable->Eof() : PrelTable->Bof()) &&
           !(FDeStinsInitial > 0 && !Zero(FDeStinsInitial) && Zero(FRestDeStins)))
    {
        progres.Pas();
        bool candidat = true;
        if (OnCanSelect)
            OnCanSelect(PrelTable, candidat);
        if (!Zero(FValDeStins))
            candidat = candidat && !Zero(FRestDeStins);
        // Zero or less means no cap. Preluate is counted by IncludeValoare, not here.
        candidat = candidat && (DePreluat <= 0 || Preluate < DePreluat);
        if (candidat)
        {
            bool potPrelua = true;
            // With the controls off the data-source events do not drive the engine, so the walk
            // itself sets the baseline, refreshes the factor and later processes the change.
            if (PreluareRapida)
            {
                PreluatRecordChanged(this);
                ActualizeazaFactor();
            }
            if (OnPrelCantValidare)
                OnPrelCantValidare(potPrelua);
            double cantValida = Ramas();
            if (potPrelua && OnPrelCantValidareExt)
                OnPrelCantValidareExt(potPrelua, cantValida);
            if (potPrelua && InSelectie())
            {
                // A quantity the handler left alone is passed as the marker, so that it is cut to
                // whole pieces; a changed one goes through as is. With Ramas 10 and pieces of 3
                // the row offers 9, but a handler's 4 stays 4.
                IncludeValoare(Egal(cantValida, Ramas()) ? TotRamas : cantValida);
                if (PreluareRapida)
                    PreluatChanged(this);
            }
        }
        if (sus)
            PrelTable->Next();
        else
            PrelTable->Prior();
        if (PreluareRapida)
            PreluatRecordChanged(this);
    }
}

void TPrelCantObj::UnSelectAll(TDirectieParcurgere Directie)
{
    Progres progres("Deselectez toate articolele", PrelTable->RecordCount());
    Clepsidra clepsidra;
    FaraControale fara(PrelTable, PreluareRapida);

    const bool sus = Directie == tTopBottom;
    if (sus)
        PrelTable->First();
    else
        PrelTable->Last();
    while (!(sus ? PrelTable->Eof() : PrelTable->Bof()))
    {
        progres.Pas();
        if (InSelectie())
        {
            if (PreluareRapida)
            {
                PreluatRecordChanged(this);
                // The row's own rate must be loaded before giving back, or the totals would drop
                // by an amount converted at the previous row's rate.
                ActualizeazaFactor();
            }
            ExcludeValoare();
            if (PreluareRapida)
                PreluatChanged(this);
        }
        if (sus)
            PrelTable->Next();
        else
            PrelTable->Prior();
        if (PreluareRapida)
            PreluatRecordChanged(this);
    }
}
