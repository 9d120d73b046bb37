#pragma once
// The additional reservation dialog: reserves the rest of one production material line on the stock positions
// of a chosen warehouse and accounting type, in the order the server's stock view gives them.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TQlvDBDataConnection;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TRichEdit;

class TFrmRezSuplim : public TQlvTitleForm
{
public:
    explicit TFrmRezSuplim(TComponent *AOwner);
    ~TFrmRezSuplim() override;
    String ClassName() const override { return "TFrmRezSuplim"; }

    // ---- set by the opener
    double CantIni = 0;
    int64_t CodObiect = 0;
    int64_t CodComanda1 = 0;
    int64_t CodCmdProdMat = 0;
    String DenObiect;
    bool DinComCli = false;

    // ---- own
    TQlvDBSQLTable *Rez = nullptr;
    TQlvDBSQLTable *Stoc = nullptr;
    // what was recorded on the server; read by the opener
    double Rezervat = 0;

    TQlvDBLookup *BGest = nullptr, *BIoArt = nullptr;
    TQlvDBDataConnection *DCGest = nullptr, *DCIOArt = nullptr;
    TRichEdit *MText = nullptr;
    TQlvGlassButton *BRezervari = nullptr, *btIesire = nullptr;

    void QlvTitleFormCreate();
    void QlvTitleFormShow();
    void QlvTitleFormDestroy();
    void InitStoc();
    void BRezervariClick();
    void AdaugaRez(int64_t codnirstoc, int64_t codnirser, double Cant);
    // Plans reservations over the open stock positions; the quantity planned.
    double AdaugaRezervari(double Cant);
    // Sends the planned reservations in one transaction; the quantity recorded (0 after a rollback).
    double UpdateRezervariPeServer();
    void btIesireClick();

private:
    void CreeazaControale();
    bool TestIoArt();
};
