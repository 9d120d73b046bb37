#pragma once
// The dialog in which a list-valued constant is edited: one row per element, added and replaced through the
// kind's lookup, written back into the current monthly record's value rows when it closes.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TButton;
class TPanel;
class TMemTable;
class TQlvDBGrid;
class TQlvDBDataConnection;
class TQlvListDlg;
class TDocArticole;

enum TListConst
{
    tlConturi,
    tlCasaBanca,
    tlGest,
    tlMonede,
    tlArt,
    tlArtAtr,
    tlUsers,
    tlIOART,
    tlPostRetail,
    tlClaseA,
    tlGroups,
    tlText,
    tlCriteriiDisc,
    tlSubunitati,
    tlProducatori
};

class TEListConst : public TQlvDBEditForm
{
public:
    TEListConst(TComponent *aOwner, TListConst TipLista, TQlvDBDataConnection *DataConnection);
    ~TEListConst() override;
    String ClassName() const override { return "TEListConst"; }

    TPanel *PButoane = nullptr;
    TButton *btnCancel = nullptr, *bAdd = nullptr, *bDel = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TDataSource *Ds = nullptr;
    std::unique_ptr<TMemTable> Man;
    TQlvListDlg *DLGGroups = nullptr;
    String Simbol;
    bool flgInsert = false;

    TListConst TipLista() const { return FTipLista; }
    bool SelectieValida(int64_t Cod);
    void BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect);
    void GetValFromDLGGroups();
    String GetNumeUSer(int64_t Cod);
    // The name shown for a stored code of this kind of list.
    String NumeCod(int64_t Cod, const String &Valoare);
    void bAddClick(TObject *Sender);
    void GridEditButtonClick(TObject *Sender);
    void BDelClick(TObject *Sender);
    // Writes the list back into the value rows and the display value; false when nothing was written.
    bool SaveIntoConstVal();
    // The accounts whose documents the change touches are marked for re-posting; false when refused.
    bool DoSave();

protected:
    void DoShow() override;
    void Resize() override;

private:
    void Incarca();
    void AdaugaDinLookup(bool Repetat);
    void AdaugaRand(int64_t Cod, const String &ValAfis);
    int64_t CodCandidat() const;
    String Cuvant() const;
    String Afisare() const;

    TListConst FTipLista;
    TQlvDBDataConnection *FDC = nullptr;
    // The article-lines engine over Man (code, name, the rest in Aux), made on the first article pick.
    TDocArticole *DocArtObj();
    std::unique_ptr<TDocArticole> FDocArtObj;
    bool FLoaded = false;
};

extern TEListConst *EListConst;
