#pragma once
// The posting engine of currency regularisations (cash and bank 45, partners 46, personnel 47, OSS VAT 108): for
// every line the exchange difference between the balance's book value and its value at the regularisation rate,
// against a favourable or an unfavourable difference account; the provision of doubtful currency receivables; for
// partner documents with an IFRS rate a second, IFRS pass.

#include "documents/posting/CBase.h"

#include <cstdint>

class TQlvDBSQLTable;

enum TTipDif : int32_t
{
    tdScadere,
    tdCrestere
};

enum TTipCont : int32_t
{
    tcCheltuiala,
    tcVenit
};

class TToolsRgl : public TToolsBase
{
public:
    TToolsRgl(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsRgl() override;

    void InitConstante() override;
    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void SetDocKind() override;
    void InitDocument(bool &StopConta) override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;

    bool MakeJurnRecs(TDataSet *aErrTable);
    void GetSursaValues();
    void GetIFRSValues();
    int64_t GetCodIOBanca(int64_t Cod);

    TContNestObj *GetNest_IO();
    TContNestObj *GetNest_Fav();
    TContNestObj *GetNest_NeFav();
    TContNestObj *GetNest_FavorabilV();
    TContNestObj *GetNest_NefavorabilV();
    TContNestObj *GetNest_ProvizV();
    TContNestObj *GetNest_VenitProvizV();
    TContNestObj *GetNest_CheltProvizV();

    // The side of a partner balance by the obligation's meaning and account index; false for an unknown meaning.
    static bool TipContPartener(int32_t Semnificatie, int32_t ICont, TTipCont &Tip);
    // The amount, the accounts and the class-9 sign of a difference entry (sign s applied to Diferenta).
    struct TIntrare
    {
        bool DebitIO;
        double Valoare;
        int32_t Semn9;
    };
    static TIntrare RegulaDiferenta(TTipCont Tip, TTipDif Dif, double Diferenta, int32_t s);

    TContNestObj *FNest_IO = nullptr, *FNest_FavorabilV = nullptr, *FNest_NefavorabilV = nullptr, *FNest_Fav = nullptr,
                 *FNest_NeFav = nullptr, *FNest_ProvizV = nullptr, *FNest_VenitProvizV = nullptr,
                 *FNest_CheltProvizV = nullptr;
    TConstObj *K_Regularizare = nullptr, *K_FavorabilV = nullptr, *K_NefavorabilV = nullptr, *K_ProvizV = nullptr,
              *K_VenitProvizV = nullptr, *K_CheltProvizV = nullptr;
    double ValProvizion = 0, ValSold = 0;
    TQlvDBSQLTable *OldReg = nullptr;
    int64_t CodMaster = 0, CIO = 0;
    double CursIFRS = 0, DiferentaIFRS = 0, DiferentaIFRSOld = 0, Diferenta = 0;
    int32_t Semnificatie = 0, ICont = 0;
    TTipDif TipDif = tdScadere, TipDifIFRS = tdScadere, TipDifIFRSOld = tdScadere;
    TTipCont TipCont = tcVenit;
    String DenMaster;

private:
    bool BagaInregistrari(int32_t s);
    bool Provizion();
    bool TrecereDiferente();
    bool TrecereIFRS();
    void GetSubunitate();
    TContNestObj *DinConst(TContNestObj *n, TConstObj *k);
    String SimbolMoneda() const;
    TDataSet *FDTableClona = nullptr;
    int32_t An = 0, Luna = 0;
};
