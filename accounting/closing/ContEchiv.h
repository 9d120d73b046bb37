#pragma once
// The carry-over of old accounts' January balances to their equivalent new accounts for the working year: the old
// accounts with their balances and undistributed remainders, each one's new accounts with their shares, and the
// split of every account's values over the subunits, kept in memory and written in one go.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TField;
class TMemTable;
class TPanel;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBMemTable;
class TQlvGlassButton;
class TQlvTouchButton;
class TDBNCont;
template <class M> class TCardLookup;

class TEContEchiv : public TQlvDBEditForm
{
public:
    explicit TEContEchiv(TComponent *AOwner);
    ~TEContEchiv() override;
    String ClassName() const override { return "TEContEchiv"; }

    // The eight values, as the memory tables name them and as the server does.
    static const char *const Valori[8];
    static const char *const ColoaneServer[8];

    void Incarca();
    // The remainders and difference flags of the current old account.
    void RecalculeazaRest();
    // The checks of a chosen account (a row with CodCont, Activ, Copil and CopiiActivi); false after the message.
    bool ContValid(TDataSet *Ales, bool Vechi);
    void OnChooseContVechi(QChar &Key, TDataSet *Ales, bool &CanChoose);
    void OnChooseContNou(QChar &Key, TDataSet *Ales, bool &CanChoose);
    void AdaugaContVechi(int64_t Cod, const String &Simbol);
    void AdaugaContNou(int64_t Cod, const String &Simbol);
    void bAddContVechiClick();
    void BaddContNouClick();
    void BDelContVechiClick();
    void BDelContNouClick();
    // The per-subunit dialog of the grid's selected value column.
    void EditSubunitati(TQlvDBGrid *Grid);
    // The first refusal of the distribution as its message; empty when it may be saved.
    String Refuz();
    void Salveaza();
    void BOkClick();

    TQlvDBMemTable *ContVechi = nullptr, *ContvechiSub = nullptr, *ContNou = nullptr, *ContNouSub = nullptr,
                   *ContNouIni = nullptr;
    TQlvDBDataSource *DsContVechi = nullptr, *DsContVechiSub = nullptr, *DsContNou = nullptr, *DsContNouSub = nullptr;
    TQlvDBGrid *GContVechi = nullptr, *GContNou = nullptr, *GDiferente = nullptr;
    TPanel *PSoldVechiHeader = nullptr, *PsoldnouHeader = nullptr, *PContNou = nullptr, *PJos = nullptr;
    TQlvGlassButton *bAddContVechi = nullptr, *BDelContVechi = nullptr, *BaddContNou = nullptr, *BDelContNou = nullptr,
                    *BOk = nullptr;
    TQlvTouchButton *QlvTouchButton2 = nullptr;
    TCardLookup<TDBNCont> *DCContVechi = nullptr, *DcContNou = nullptr;
    bool inPreluareContNou = false, skipContNouDCH = false;
    int NrSubunitati = 0;

protected:
    void DoShow() override;
    void Resize() override;
    void ReadChild() override;
    void WriteChild() override;

private:
    void ScrollContVechi();
    void ScrollContNou();
    void ContNouNou();
    void ContNouSchimbat(TField *Field);
    // A sub row of the new account for every subunit above 1 that has none; the sub rows filtered to it.
    void CompleteazaSubunitati(int64_t Cod, const String &Simbol);
    static void Filtru(TDataSet *t, const String &Text);
    bool FIncarcare = false;
};

// Opens the redistribution for the working year; only in January.
void DoEchivalariSolduri();
