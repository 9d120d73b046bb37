#pragma once
// Small helpers the sources of the input document window share.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

#include "platform/vcl/Controls.h"

#include <functional>

class TComponent;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBActiveCheckBox;
class TQlvDBDataSource;
class TQlvDBEditForm;
class TQlvDBMasterTable;
class TQlvGlassButton;
class TWinControl;

class TDocArticole;

namespace intrarifrm
{
// The dataset in edit (or insert) state, put there when it browses.
inline void Edit(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
inline void Post(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
// The firm's default cost-centre rules (CentreDef) of a service account exist and none names the centre: a
// service line of that account must lose the centre.
inline bool CentruRespins(TDataSet *CentreDef, int64_t Cont, int64_t Centru)
{
    bool are = false, gasit = false;
    for (CentreDef->First(); !CentreDef->Eof(); CentreDef->Next())
        if (CentreDef->FieldByName("CODCONT")->AsLargeInt() == Cont)
        {
            are = true;
            gasit = gasit || CentreDef->FieldByName("CODCENTRU")->AsLargeInt() == Centru;
        }
    return are && !gasit;
}
// Sets a re-entry flag for the duration of a block and clears it on every exit.
class TGarda
{
public:
    explicit TGarda(bool &f) : F(f) { F = true; }
    ~TGarda() { F = false; }
    TGarda(const TGarda &) = delete;
    TGarda &operator=(const TGarda &) = delete;

private:
    bool &F;
};
// Suspends a dataset's controls for a block and resumes them on every exit.
class TFaraAfisare
{
public:
    explicit TFaraAfisare(TDataSet *d) : D(d) { D->DisableControls(); }
    ~TFaraAfisare() { D->EnableControls(); }
    TFaraAfisare(const TFaraAfisare &) = delete;
    TFaraAfisare &operator=(const TFaraAfisare &) = delete;

private:
    TDataSet *D;
};
// Every row of Linii through StergeLinie, from the first; false when a row was refused (it stays, and so do the
// rows after it).
template <class TStergeLinie>
bool StergeToateLiniile(TDataSet *Linii, TStergeLinie StergeLinie)
{
    if (!Linii->Active())
        return true;
    Linii->First();
    while (!Linii->IsEmpty())
    {
        const int inainte = Linii->RecordCount();
        StergeLinie();
        if (Linii->RecordCount() >= inainte)
            return false;
    }
    return true;
}
// A header deleted with its lines; it stays when one of its lines is refused.
template <class TStergeLinie>
void StergeCuLiniile(TDataSet *Antet, TDataSet *Linii, TStergeLinie StergeLinie)
{
    if (!Antet->Active() || Antet->IsEmpty())
        return;
    if (StergeToateLiniile(Linii, StergeLinie))
        Antet->Delete();
}
// A button of the window's resource: its name, caption and place.
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T,
                       int W = 80);
TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W, int H,
              TAlign Al = alNone);
TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 90);
// A check box over a column of the form's main source, "1" checked and "0" not.
TQlvDBActiveCheckBox *Bifa(TQlvDBEditForm *f, TWinControl *p, const char *Name, const String &Caption,
                           const String &Field, int L, int T, int W = 110);
TMenuItem *Meniu(TComponent *o, TPopupMenu *m, const char *Name, const String &Caption);
TQlvDBDataSource *Sursa(TComponent *o, const char *Name);
// A click the control receives once the current handler returned.
void PostClick(TWinControl *c);
// The books of the price change and of its delivery the server generates for an improvement line, told to the
// server; a missing one is told to the user once.
void CarneteModificarePretImbunatatire();
// The article lines engine over a receipt's stock lines: its tables and the stock-line columns it reads.
void LeagaLiniiReceptie(TDocArticole *d, TDataSet *Nir, TDataSet *NirStoc);
// An input document's remark: into the header while it is edited or new (it is saved with it), else written to
// the saved document as a bound parameter, committed, and the header read back.
void ScrieObsIntrare(TQlvDBMasterTable *Antet, const String &Text);
// The remark dialog ("Observatii", at most 500 characters) over the header's remark; OK writes it as above.
void CereObsIntrare(TQlvDBMasterTable *Antet);
// The scratch filter rows ("CODMIFIX", asset, value) of the fixed-asset improvement lines: quantity x price x the
// header's rate (1 for lei or a rate of 0), "." as separator; a line Legaturi links to an order is marked
// "DINCMD" (Legaturi may be null).
void ValoriMFInManevra(TDataSet *Antet, TDataSet *Linii, TDataSet *Legaturi);
// The search of a lookup view opened beside a control, its choice handled by Alegere while it shows; the view's own
// handler comes back afterwards.
void CautaCuAlegere(TDataSet *View, TComponent *Langa,
                    const std::function<void(QChar &Key, TDataSet *DataSet, bool &CanChoose)> &Alegere);
} // namespace intrarifrm
