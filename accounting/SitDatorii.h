#pragma once
// The debt situation ("Situatia datoriilor") of a partner, or of one of its locations, at a date: its balance as a
// client or as a supplier, the commercial balance of both, and whether the client credit limit is exceeded.

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"

#include <cstdint>

class TLabel;

enum class TTipDatorii
{
    Client = 0,
    Furnizor = 1
};

struct TDatoriiPartener
{
    bool Calculat = false; // false when the partner or the date was missing
    double Sold = 0, SoldComercial = 0, CreditAcordat = 0;
    bool Depasit = false;
    int FacturiCuSold = 0, ZileDepasire = 0;
};

class CSitDatorii
{
public:
    // Moneda 0: in lei. Locatie 0: the partner as a whole. DoarTip: the commercial balance is the kind's alone
    // (otherwise client less supplier). LimitaCredit: a client balance above the credit in force is overdue.
    static TDatoriiPartener GetDatoriiPartener(TTipDatorii Tip, int64_t Partener, int64_t Moneda, TDateTime Data,
                                               bool ShowForm, int64_t Locatie = 0, bool DoarTip = false,
                                               bool LimitaCredit = false);
};

class TFrmSitDatorii : public TForm
{
public:
    explicit TFrmSitDatorii(TComponent *AOwner);
    String ClassName() const override { return "TFrmSitDatorii"; }
    void Arata(const String &Partener, TDateTime Data, const TDatoriiPartener &D);
    TLabel *LPartener = nullptr, *LSold = nullptr, *LSoldComercial = nullptr, *LCredit = nullptr, *LDepasit = nullptr;
};
