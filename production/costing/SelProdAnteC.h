#pragma once
// "Antecalcul - selectie produse/semifabricate implicate": the recipes a cost estimate covers chosen by hand, the
// recipes of the semi-finished products they consume gathered level after level, and the other recipes that
// consume the same semi-finished products offered for taking over. On OK the choice is kept for the next opening
// and left in the list filter table as rows "CODPRODCOMP".

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

class TDataSet;
class TDataSource;
class TMemTable;
class TPanel;
class TQlvDBGrid;
class TQlvNiceButton;
class TRadioGroup;

class TFrmSelProdAnteC : public TQlvDBEditForm
{
public:
    explicit TFrmSelProdAnteC(TComponent *AOwner);
    ~TFrmSelProdAnteC() override;
    String ClassName() const override { return "TFrmSelProdAnteC"; }

    std::unique_ptr<TMemTable> tProd, tSemi, tImpl;
    bool SkipRecordChange = false, Dirty = false;

    // A recipe chosen in the search ("&+"); the search stays open.
    void OnChooseReteta(int64_t CodProdComp);
    // "&-", "Reset", "Preluare semifabricate implicate", the button cell "Preluare" of the current implication.
    void StergeProdus();
    void Reset();
    void PreluareSemifabricate();
    void PreluareImplicare();
    // OK: false (the window stays) when refused.
    bool Confirma();
    void IncarcaStare();
    void SalvareStare();

    TPanel *PProd = nullptr, *PSemi = nullptr, *PImpl = nullptr;
    TQlvDBGrid *gProd = nullptr, *gSemi = nullptr, *gImpl = nullptr;
    TDataSource *DSProd = nullptr, *DSSemi = nullptr, *DSImpl = nullptr;
    TRadioGroup *rgSemif = nullptr;
    TQlvNiceButton *BAdd = nullptr, *BDel = nullptr, *BReset = nullptr, *BPrelSemi = nullptr, *BOk = nullptr,
                   *BCancel = nullptr;

    // Messages (errors, warnings); unset: the suite's dialog.
    std::function<void(const String &Msg)> Mesaj;
    // The recipes' search shown ("&+"); unset: the recipes module's small view.
    std::function<void()> CautaRetete;

protected:
    void ReadChild() override;
    void WriteChild() override;
    void DoClose(TCloseAction &Action) override;

private:
    void CreeazaFereastra();
    void CreeazaTabele();
    void CompleteazaSemif(int64_t CodProdComp, std::set<int64_t> &Vizitate);
    void UpdateImpl();
    void CuloriNormale();
    void Sincronizeaza();
    void Eroare(const String &Msg);
    void Filtre(const char *Filtru, bool CuProduse, bool CuSemi);
};

// Shows the choice modally; true when it closed with OK.
bool DoSelProdAnteC();
