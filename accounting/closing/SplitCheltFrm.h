#pragma once
// The edit window of one cost-distribution template: its description, article and analysis project, the lines
// with their percentages (equalised, or computed from points) and the undistributed rest.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TLabel;
class TPanel;
class TPopupMenu;
class TQlvDBActiveEdit;
class TQlvDBActiveCheckBox;
class TQlvDBActiveRadioGroup;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvDBDefNavigatorToolbar;
class TQlvDBDataConnection;
class TSelectArtObj;

class TFrmSplitChelt : public TQlvDBEditForm
{
public:
    explicit TFrmSplitChelt(TComponent *AOwner);
    ~TFrmSplitChelt() override;
    String ClassName() const override { return "TFrmSplitChelt"; }

    TQlvDBActiveEdit *RObs = nullptr;
    TQlvGlassButton *BArt = nullptr, *bAdd = nullptr, *BDelArt = nullptr, *BQuelvar = nullptr;
    TQlvDBLookup *BAnaliza = nullptr;
    TQlvDBActiveCheckBox *chkActiva = nullptr;
    TQlvDBActiveRadioGroup *QlvDBActiveRadioGroup1 = nullptr;
    TPanel *pTotal = nullptr;
    TLabel *LblTotal = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TDataSource *DSSC1 = nullptr;
    TPopupMenu *PopupLink = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvDBDataConnection *DCGest = nullptr, *DCAnalizaNod = nullptr, *DCCentreCost = nullptr, *DCParcAuto = nullptr,
                         *DCAnaliza = nullptr;
    std::unique_ptr<TSelectArtObj> SelArt;
    bool AdaugareMultipla = false;

    // The header texts: the article's name and the undistributed percentage.
    void RefreshTexte();
    void BArtClick();
    void bAddClick();
    void BDelArtClick();
    // The title buttons of Procent and Puncte.
    void EgalizeazaProcente();
    void ProcenteDinPuncte();
    // The choice of a line lookup (field name of the column) in its search.
    void OnChooseLinie(const String &Camp, TDataSet *DataSet, bool &CanChoose);
    void OnChooseGest(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void OnChooseCC(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void OnChooseAuto(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void OnChooseNod(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void OnSelectObj(TDataSet *DataSet);

protected:
    void DoShow() override;

private:
    void DSSC1DataChange(TField *Field);
    bool FInSchimbare = false;
};

// Makes the window the edit class of the templates' lookup views.
void InregistreazaFrmSplitChelt();
