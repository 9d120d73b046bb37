#pragma once
// Copies chosen characteristics of the article's current object (the source) to chosen other objects of the
// same article: plain fields and whole dependent lists. From the generic object the prices can instead be
// calculated from the attribute values' groups and markups, and the external code composed from the values.
// Only the articles module's cached tables change; they are saved, or dropped, with the article.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <memory>

class TCheckListBox;
class TDataSource;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBGrid;
class TQlvGlassButton;
class TRadioGroup;
class TFrmArticol;

class TFrmExportCaractObj : public TQlvTitleForm
{
public:
    explicit TFrmExportCaractObj(TComponent *AOwner);
    ~TFrmExportCaractObj() override;
    String ClassName() const override { return "TFrmExportCaractObj"; }

    int64_t CodObiectRef = 0;
    bool AllowCalculPret = false;
    // the destination candidates, each with its SELECTAT flag
    std::unique_ptr<TMemTable> tabObj;
    // one copy of the source row
    std::unique_ptr<TMemTable> MemoBuffer;
    int Sel = 0;
    bool bifa = true;

    TRadioGroup *grpSelectie = nullptr, *CTipCategPret = nullptr;
    TPanel *PTop = nullptr, *PPret = nullptr;
    TQlvDBGrid *grdObj = nullptr;
    TDataSource *DSObj = nullptr;
    TCheckListBox *memoList = nullptr;
    TQlvGlassButton *BExport = nullptr, *BExit = nullptr, *bBifa = nullptr;
    TLabel *LSursa = nullptr, *LNumar = nullptr;

    // The edit button of "Selectat" and its title button.
    void ComutaSelectat();
    void SelecteazaToate();
    void bBifaClick();
    void BExportClick();
    void Copiere();
    // The list (tag 100 to 700) of the source copied over the current object's.
    void PreiaValori(int Tag, int64_t Sursa);
    void CalculPreturi(int64_t Generic, int64_t Destinatie);
    String MakeCodExtern(int64_t Destinatie);

protected:
    void DoShow() override;

private:
    TFrmArticol *Card() const;
    void IncarcaCandidati();
    void UmpleLista();
};
