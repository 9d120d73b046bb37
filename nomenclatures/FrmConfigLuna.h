#pragma once
// The edit form the monthly accounting configurations share: the name, the panel of validity intervals with the
// descriptions grid ("&+", "&-", "&Detalii" and F3), the interval label of the selected description and the
// account lookups over the chart of accounts, whose choice the configuration's checks may refuse.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>
#include <vector>

class TButton;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
class TWinControl;
class TQlvPaintedPanel;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBActiveEdit;
class TQlvDBDataSource;
class TQlvDBDataConnection;
class TValidareCont;
class TConfigLunaDB;
class TDBNCont;
class TPanouLunar;

class TFrmConfigLuna : public TQlvDBEditForm
{
public:
    TFrmConfigLuna(TComponent *AOwner, TConfigLunaDB *Modul, const char *Name, const String &Caption, int Latime,
                   int Inaltime, const String &CampDen, const String &EtichetaDen = "&Denumire");
    ~TFrmConfigLuna() override;

    TConfigLunaDB *Modul() const { return FModul; }
    TPanel *PAntet = nullptr, *PDet = nullptr;
    TQlvPaintedPanel *PTitluDetalii = nullptr, *PInterval = nullptr, *PDetalii = nullptr;
    TLabel *LDen = nullptr, *LPerioada = nullptr;
    TQlvDBActiveEdit *edDen = nullptr;
    TButton *BViewInterval = nullptr, *BAdd = nullptr, *BDel = nullptr, *BJurnal = nullptr;
    TQlvDBGrid *GridLuna = nullptr;
    TQlvDBDataSource *DsLuna = nullptr;
    TQlvDBDataConnection *DcConturi = nullptr;
    // the monthly block; the pointers above name its panels, grid, source, buttons and label
    std::unique_ptr<TPanouLunar> Lunar;
    std::unique_ptr<TValidareCont> ValidareCont;
    std::vector<TQlvDBLookup *> Conturi;

    // An account lookup of the selected description, named after its field, at (L, T) of Parent.
    TQlvDBLookup *Cont(TWinControl *Parent, const String &Field, const String &Caption, int L, int T, int W = 300,
                       const char *Name = nullptr);
    TQlvDBActiveEdit *Edit(TWinControl *Parent, const char *Name, TDataSource *Source, const String &Field,
                           const String &Caption, int L, int T, int W, int LatimeEticheta = 90);
    TLabel *Eticheta(TWinControl *Parent, const char *Name, const String &Caption, int L, int T);
    TPageControl *Pagini(TWinControl *Parent, const char *Name);
    TTabSheet *Pagina(TPageControl *Pc, const char *Name, const String &Caption);
    // The lookup of an account field, null when the form has none.
    TQlvDBLookup *ContPentru(const String &Field) const;

    void AfterMasterRecordChanged();
    void LunaRecordChanged();

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    // Connects the accounts view: on the configuration module's connection, or on the main one.
    virtual bool ConturiPeConexiuneaPrincipala() const { return false; }
    virtual void DupaArataForma() {}
    virtual void DupaSchimbareDescriere() {}

private:
    void ConecteazaConturi();
    TConfigLunaDB *FModul;
    TDBNCont *FConturiModul = nullptr;
};
