#pragma once
// The translations of article names: per article object one translated name per language, with a description and
// a warning. The form works on the session's copy of the firm's translations and writes back, on save, only what
// it changed since it loaded them.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TDBLimba;
class TLabel;
class TPanel;
class TQlvDBActiveMemo;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TSelectArtObj;
class TSelectLimba;
template <class M> class TCardLookup;

class TFrmObjTrad : public TQlvDBEditForm
{
public:
    explicit TFrmObjTrad(TComponent *AOwner);
    ~TFrmObjTrad() override;
    String ClassName() const override { return "TFrmObjTrad"; }

    TPanel *PTop = nullptr, *PArticole = nullptr, *PTraduceri = nullptr;
    TQlvGlassButton *BTrad = nullptr, *BOK = nullptr, *BCancel = nullptr, *bTradAuto = nullptr,
                    *bTradAutoFull = nullptr, *bAddOneTrad = nullptr, *bDelOneTrad = nullptr, *bAddAllTrad = nullptr,
                    *BAddLimba = nullptr, *BDelLimba = nullptr;
    TQlvDBGrid *gArt = nullptr, *GLangTrad = nullptr;
    TQlvDBActiveMemo *mDescriere = nullptr, *mAvertizare = nullptr;
    TDataSource *ArticoleDS = nullptr, *LangTradDS = nullptr;
    // the article list (client cache only) and the session's translations
    TQlvDBSQLTable *ArticoleST = nullptr, *LangTradST = nullptr;
    TCardLookup<TDBLimba> *DCLimba = nullptr;
    std::unique_ptr<TSelectArtObj> SelArt;
    std::unique_ptr<TSelectLimba> SelLimba;
    // prepared by GetTraduceri: showing the form does not load again
    bool FromDocument = false;

    void GetArticole();
    void GetLangTrad();
    void ArticoleDSRecordChanged();
    void OnSelectArt(TDataSet *Ales, bool FromSelectAll);
    void OnSelectLimba(TDataSet *Ales);
    void AdaugaToate();
    void TraducereAutomata(bool Suprascrie);
    void BOKClick();
    void BCancelClick();
    void BTradClick();
    void bTradAutoClick() { TraducereAutomata(false); }
    void bTradAutoFullClick() { TraducereAutomata(true); }
    void bAddOneTradClick();
    void bDelOneTradClick();
    void bAddAllTradClick();
    void BAddLimbaClick();
    void BDelLimbaClick();
    // The pending changes of the translations written into the session's copy.
    void AplicaModificari();
    // The current article's code, 0 without one.
    int64_t ArticolCurent() const;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void ReadChild() override;
    void WriteChild() override;

private:
    // the next temporary key of a translation the form adds
    int64_t FCheieNoua = -1;
    void ButoaneArticol();
    void SeteazaStatus(int Delta);
    void FiltreazaTraduceri(int64_t CodObiect);
};

// The form for the article object, opened modally and freed on close; a message first when the object has no
// translation yet.
void GetTraduceri(int64_t CodObiect);

extern TFrmObjTrad *FrmObjTrad;
