#pragma once
// What the partner card's pages share: control builders and the small table helpers.

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <memory>

#include <initializer_list>
#include <utility>

class TColumn;
class TControl;
class TComponent;
class TDataSet;
class TDataSource;
class TLabel;
class TPanel;
class TWinControl;
class TQlvActiveCheckBox;
class TQlvDBGrid;
class TQlvDBMasterTable;
class TQlvGlassButton;
class TQlvPaintedPanel;

namespace partcard
{
// The partner module's master table; null without the module.
TQlvDBMasterTable *P();
// A firm constant as a whole number; 0 without the firm's constants.
int64_t KI(const char *Simbol);
TLabel *Eticheta(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W = 100);
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W,
                       int H = 24);
TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W, int H);
// A painted panel of a validity-interval block (title, intervals or details).
TQlvPaintedPanel *Pictat(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W, int H,
                         const String &Caption = String());
TQlvDBGrid *Grila(TComponent *o, TWinControl *p, TDataSource *s, const char *Name,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane, int L, int T, int W, int H);
TQlvActiveCheckBox *Bifa(TComponent *o, TWinControl *p, const String &Name, const String &Caption, int L, int T, int W);
// The grid's column over the field (case does not matter); null when none.
TColumn *Coloana(TQlvDBGrid *g, const char *Field);
bool InEditare(TDataSet *t);
// The current row's mark Camp toggled: set, it becomes the only marked row (rows told apart by Cheie).
void MarcaUnica(TDataSet *t, const char *Cheie, const char *Camp);
// A pick list of display texts with codes, at the control; the chosen code, or -1 when closed.
int64_t Alege(TControl *La, const String &Titlu, const std::vector<std::pair<String, int64_t>> &Linii, int64_t Curent,
              int Vizibile = 9);
void PostDaca(TDataSet *t);
// Appends a row after posting what is pending.
void Adauga(TDataSet *t);
// Deletes the current row, if any, after posting what is pending.
void Sterge(TDataSet *t);

// A search over another module's view (allocated for it, on the main connection unless given) whose choices go
// to Alege; the search stays open while Alege leaves the choice refused.
template <class M>
void CautaIn(TComponent *La, M *&Modul, TQlvDBModuleClass Clasa, TQlvDBDataViewInfo *(*View)(M *),
             const std::function<bool(TDataSet *)> &Alege, TConnection *Conexiune)
{
    TQlvDBModule::AllocModule(Modul, Clasa, Conexiune);
    std::unique_ptr<TQlvDBDataConnection> dc(new TQlvDBDataConnection(nullptr));
    dc->SetDataSet(View(Modul)->GetView(0));
    if (TQlvDBDataViewProps *p = dc->Props(); p && dc->DataSet())
    {
        p->OnChoose = [&Alege](QChar &, TDataSet *d, bool &CanChoose) { CanChoose = Alege(d); };
        QChar k(13);
        p->CreateSearch();
        p->ShowSearch(k, La, -1, 0, -1);
    }
    dc.reset();
    TQlvDBModule::ReleaseModule(Modul);
}
} // namespace partcard
