#pragma once
// The window of a currency regularisation document (cash and bank 45, partners 46, personnel 47): the header's
// currency, rate and bank, the generation of the lines on the server, the automatic rate of the bank, the subunit
// filter of the partner lines and the document's journal. The module RegDB holds the document; its Tag is the type.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include <cstdint>
#include <functional>

class TCanvas;
class TColumn;
class TControl;
class TForm;
class TQlvTitleForm;
class TQlvDBModule;
class TToolsRgl;
class TDataSet;
class TDataSource;
class TField;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvActiveLabel;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvStringGrid;
class TQlvTouchButton;

// The regularisation windows' shared steps: the bank search put on the bank of the firm constant "BancaCursTrezor";
// the firm-constants list of a data connection shown under a control.
void PozitioneazaBancaCursTrezor(TDataSet *Banci);
void ArataConstanteLa(TQlvDBDataConnection *DCConst, TControl *Ancora);
// The pieces both windows are made of: a panel, a labelled field of the header, a command button, the link menu
// (constants, messages, module tables) and the navigator.
TPanel *RegPanou(TComponent *Owner, TWinControl *Parent, const char *Nume, TAlign Align, int H);
TQlvDBActiveEdit *RegCamp(TComponent *Owner, TDataSource *DS, TWinControl *Parent, const char *Nume,
                          const char *Titlu, const char *Field, int L, int T, int W);
TQlvGlassButton *RegButon(TComponent *Owner, TWinControl *Parent, const char *Nume, const char *Text,
                          const char *Hint, int L, int T, int W);
TPopupMenu *RegMeniuLegaturi(TComponent *Owner, const char *CaptionConstante, TMenuItem *&Constante,
                             TMenuItem *&Mesagerie, TMenuItem *&Tabele, std::function<void()> LaConstante,
                             std::function<void()> LaMesagerie, std::function<void()> LaTabele);
TQlvDBDefNavigatorToolbar *RegNavigator(TComponent *Owner, TWinControl *Parent, TDataSource *DS,
                                        std::function<void(TQlvDBNavigatorOperation)> Inainte,
                                        std::function<void(TQlvDBNavigatorOperation)> Dupa);
// The lookups both headers share, each module allocated when its lookup first connects: banks, currencies,
// subunits, cost centres, analysis codes and nodes (EditareNod: the nodes edited through the analysis form), the
// firm constants.
void RegConexiuni(TComponent *Owner, TQlvDBDataConnection *&Bank, TQlvDBDataConnection *&Moneda,
                  TQlvDBDataConnection *&Subunit, TQlvDBDataConnection *&CentreCost, TQlvDBDataConnection *&Analiza,
                  TQlvDBDataConnection *&AnalizaNod, TQlvDBDataConnection *&Const, bool EditareNod);
// A generation of the lines: what is missing shown ("#"-separated) and nothing done; else Genereaza under the
// hourglass and the lines read again whole. False when something was missing.
bool RegGenereaza(const String &Lipsa, const std::function<void()> &Genereaza, TDataSet *Linii);
// A line whose MODIFICARI is 1 drawn white on red, unless selected.
void RegColoreazaModificat(TDataSet *Linii, TCanvas *Canvas, uint32_t State);
// The lines of one subunit (0: all, the lookup's text cleared).
void RegFiltruSubunitate(TDataSet *Linii, TQlvDBLookup *BSubunit, int64_t CodSubunit);
// The automatic journal of the module's document over the form, with the posting object in JurnTool meanwhile.
void RegArataJurnal(TQlvDBModule *Modul, TToolsRgl *&JurnTool, TQlvTitleForm *Form);
// The module-tables viewer on the module, modally.
void RegArataTabele(TComponent *Owner, TQlvDBModule *Modul);

class TRegForm : public TQlvDBEditForm
{
public:
    explicit TRegForm(TComponent *AOwner);
    ~TRegForm() override;
    String ClassName() const override { return "TRegForm"; }

    TDataSource *BaseDS = nullptr, *Reg1DS = nullptr, *RegTrezor1DS = nullptr, *RegPers1DS = nullptr;
    TQlvDBGrid *Reg1Grid = nullptr, *RegTrezor1Grid = nullptr, *RegPers1Grid = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TPanel *PAntet = nullptr, *PNrData = nullptr, *PStare = nullptr, *PJos = nullptr, *PLinii = nullptr;
    TQlvDBActiveEdit *RegNumar = nullptr, *RegData = nullptr, *RegCurs = nullptr, *RegCursIFRS = nullptr,
                     *RegObs = nullptr;
    TQlvDBLookup *BMoneda = nullptr, *RegBancaLU = nullptr, *BAnaliza = nullptr, *BCentruCost = nullptr,
                 *BAnalizaNod = nullptr, *BSubunit = nullptr;
    TQlvGlassButton *GenerareReg = nullptr, *BCurs = nullptr, *BJurnal = nullptr, *BMaketa = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvPaintedPanel *POpBloc = nullptr, *PRedCross = nullptr;
    TQlvDBDefNavigatorToolbar *NavReg = nullptr;
    TPopupMenu *PopupMaketa = nullptr;
    TMenuItem *Constante1 = nullptr, *Mesagerie1 = nullptr, *abeleQuelvar1 = nullptr;
    TQlvDBDataConnection *RegBankDC = nullptr, *RegMonedaDC = nullptr, *RegBankContDC = nullptr, *DCGest = nullptr,
                         *DCAllGest = nullptr, *DCSubunit = nullptr, *DCCentreCost = nullptr, *DCAnalizaNod = nullptr,
                         *DCAnaliza = nullptr, *DCConst = nullptr;
    TQlvDBNavigatorOperation CurrentOperation = nopCancel;

    // The grid of the module's type.
    TQlvDBGrid *GridTip() const;
    void RegFormShow();
    void QlvDBEditFormResize();
    void BaseDSDataChange(TField *Field);
    void GenerareRegClick();
    // The bank's rate of the header's currency on the day after the document date; -1 when the bank has none.
    double TryToGetCurs();
    void BCursClick();
    void BJurnalClick();
    void BMaketaClick();
    void Constante1Click();
    void Mesagerie1Click();
    void abeleQuelvar1Click();
    void CancelFilters();
    void UpdateRegButtons(TQlvDBNavigatorOperation Op);
    void NavRegBeforeOperation(TQlvDBNavigatorOperation Op);
    void NavRegAfterOperation(TQlvDBNavigatorOperation Op);
    void NavRegBSaveClick();
    // A partner line changed since the generation is drawn white on red.
    void Reg1GridDrawACell(TCanvas *Canvas, uint32_t State);
    // The partner lines of one subunit (0: all).
    void BSubunitComeback(int64_t CodSubunit);
    // Puts the bank search on the bank of the firm constant "BancaCursTrezor".
    void BeforeShowBanci(TDataSet *Banci);

protected:
    void DoShow() override;

private:
    void SetParamsReg();
    bool FSkipChange = false;
};
