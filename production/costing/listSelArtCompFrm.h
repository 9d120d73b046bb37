#pragma once
// "Selectie articole compuse": the parameter form of the production lists (148, 268, 281, 351, 357) and of the
// recipe window's propagation of a recipe's sheet (-1): the compound articles chosen through their recipes or
// projects with a quantity and a reference price, or all of them, the price source and the stock options. On OK
// the set goes into the user's scratch tables and the options to the list's package.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>

class TCheckBox;
class TDataSet;
class TDataSource;
class TLabel;
class TListBox;
class TMemTable;
class TPanel;
class TQlvDBGrid;
class TQlvLista;
class TQlvNiceButton;
class TQlvSQLConnection;
class TRadioGroup;
class TRichEdit;
class TSelListBoxObj;

class TFrmListArtComp : public TQlvDBEditForm
{
public:
    explicit TFrmListArtComp(TComponent *AOwner);
    ~TFrmListArtComp() override;
    String ClassName() const override { return "TFrmListArtComp"; }

    std::unique_ptr<TMemTable> ds;
    bool DoInsert = false;
    std::unique_ptr<TSelListBoxObj> objGestStoc;
    TQlvSQLConnection *_Connection = nullptr;
    int32_t _ID = -1, _VER = 0;
    bool _InvisibleMode = false;

    TRadioGroup *rgTip = nullptr, *rgSursa = nullptr;
    TPanel *pEvaluare = nullptr, *PFiltreGestStoc = nullptr, *Panel1 = nullptr;
    TLabel *lbEvaluare = nullptr;
    TCheckBox *chkToateArt = nullptr, *chkPreluare = nullptr, *chkStoc = nullptr, *chkGestStoc = nullptr,
              *chkPMP = nullptr, *chkInactive = nullptr;
    TListBox *lstSelGestStoc = nullptr;
    TQlvNiceButton *bAddGestStoc = nullptr, *bDelGestStoc = nullptr, *bAddReteta = nullptr, *bDel = nullptr,
                   *btOk = nullptr, *btRenunt = nullptr;
    TQlvDBGrid *grdArt = nullptr;
    TDataSource *DSProdComp = nullptr;

    // A chosen recipe or project (its lookup row): refused when already in the set, else a row added (or the
    // current one replaced) and, unless taken from the recipe or project, its quantity and price asked.
    bool OnChooseReteta(TDataSet *Reteta);
    void AfterChooseReteta(TDataSet *Reteta);
    bool OnChooseProiect(TDataSet *Proiect);
    void AfterChooseProiect(TDataSet *Proiect);
    double GetPretRef(int64_t CodObiect);
    // The information text of the quantity and price panels: the row's stock over all its management units and
    // its last purchase price, titles bold maroon, values bold navy.
    void GetInfoStocArticol(TRichEdit *Lista);
    String GetDenObiect(int64_t Cod);
    void bAddRetetaClick();
    void bDelClick();
    void chkToateArtChange();
    void chkStocChange();
    void chkGestStocChange();
    // The close check: false (the form stays) with its error shown.
    bool ValidareDate();
    // What OK writes: the scratch tables, the stock units and the package's options.
    void Scrie();
    void getObiecte();

    // ---- seams; unset: the suite's dialogs and searches
    std::function<void(const String &Msg)> Mesaj;
    // The search of the recipes (Proiecte false) or projects opened; unset: the lookup's search.
    std::function<void(bool Proiecte)> Cauta;
    // The quantity and price asked on the row; unset: the data panels.
    std::function<void(TDataSet *Rand)> CerePanouri;
    // The package call recorded for a configured job; unset: the lists module's.
    std::function<void(TComponent *Procedura)> InregistreazaApel;

protected:
    void DoShow() override;
    void Activate() override;
    bool CloseQuery() override;
    void DoClose(TCloseAction &Action) override;

private:
    void CreeazaFereastra();
    void SeteazaRgTip();
    void PanelSetEnabled(TPanel *Panel, bool Value);
    void Eroare(const String &Msg);
    String CheieStare() const;
    void ArataPanouri();
    bool FAutoOk = false;
};

// The form of a list definition over list Lista: not made outside the desktop client, not shown while the list's
// fields are being saved for a job; true when the list proceeds.
bool SelectieArticoleCompuse(TQlvLista *Lista);
