#pragma once
// The nomenclature of cash registers: one record per fiscal register of the firm with its model, logical number,
// serial port and the working parameters the receipt writers read, the management units it serves, its VAT or
// department code per VAT rate and the names of its model's non-cash payment modes.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

// How the caller works with the register: the counter emulation, or a register loaded offline with PLUs.
enum TTipConectareCasa : uint8_t
{
    tconEmulare,
    tconOffline
};

class TCaseMarcatDB : public TQlvDBModule
{
public:
    TCaseMarcatDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    TQlvDBDetailTable *CaseMarcat1 = nullptr;
    TQlvDBMasterTable *CaseMarcat = nullptr;
    TQlvDBDetailTable *CaseMarcat2 = nullptr, *TipuriPlati = nullptr;

    // Set by the caller before it opens a view.
    TTipConectareCasa TipConectare = tconEmulare;
    // The model the caller works with (a TTipCasa ordinal); 0 any model.
    uint8_t TipCasa = 0;

    void ViewMareCustomizeSqlText(TObject *Sender);
    void ViewMicCustomizeSqlText(TObject *Sender);
    void CaseMarcatNewRecord(TDataSet *DataSet);
    void TipuriPlatiNewRecord(TDataSet *DataSet);
    void CaseMarcatValidatePost(TObject *Sender, bool &CanPost);
    bool ValidareGestiuni();
    bool CodTVAValid();
    void CaseMarcatAfterNetPost(TObject *Sender);
    void CaseMarcatAfterNetAppend(TObject *Sender);
    // Lays the payment rows of the edited register out as the model's list: one row per non-cash mode.
    void ResetListaModuriPlata(int Tip);
    // Appends a copy of every stored payment name of the module's model.
    void PreiaModuriPlata();

private:
    // The view's text, filters and closing line; Mic chooses the lookup's forms.
    void TextVedere(TQlvDBDataViewInfo *V, bool Mic);
};

extern TCaseMarcatDB *CaseMarcatDB;

// The module and its edit form, by class name.
void InregistreazaCaseMarcat();
