#pragma once
// The touch point of sale's article and stock view: services of the register, goods in its warehouses with the
// stock really free for sale, and goods without stock, each row priced in the point of sale's price category; the
// fragments that restrict it to dedicated classes and to active, unblocked articles, and the register's only
// warehouse.

#include "platform/rtl/Strings.h"

#include <cstdint>

struct TVPosStocSetari
{
    int32_t CodCatPret = 1;             // the category in force (GetCodCatPretEmul)
    int32_t TipPret = 0;                // its price type; 2: the list holds prices without VAT
    int64_t Subunitate = 2;             // the working subunit (above 2, else 2)
    bool IndiferentTipContabil = false; // goods of every accounting type, not only those kept at sale price
    bool PretVanzarePretInreg = false;  // goods kept at sale price sold at their recorded price
    bool AduArticoleFaraStoc = false;   // goods without stock listed too
    bool TratezClaseDedicate = false;   // only the session's dedicated classes
    bool DciDenObiect = false;          // the active ingredient as the name, when the article has one
};

class TVPosStocView
{
public:
    explicit TVPosStocView(const TVPosStocSetari &Setari) : S(Setari) {}

    // The branches; Filtru begins with " WHERE " and applies to the branch's rows.
    String V_Servicii(const String &Filtru) const;
    String V_STOCURI(const String &Filtru) const;
    String V_OBIECTE_CU_STOC(const String &Filtru) const;
    // Fills TMP_MANEVRA with the objects that have stock (emptied when none has) before giving the branch.
    String V_ArticoleFaraStoc(const String &Filtru) const;
    // The view's whole text: the services, the goods in stock and, when asked, the goods without stock.
    String Text(const String &Filtru) const;

    String StocCumulat() const;
    String V_ARTICOLE_DE_STOC() const;
    String V_STOCLOCK_EMUL() const;
    String V_EMULARE1_NEPRELUAT() const;
    String Col_DenObiect() const;
    String FiltruClaseDedicate() const;
    static String InactivBlocat();

private:
    String PretLista() const;
    String JoinTVA() const;
    String SelectArticole(int32_t Tip, const String &Conditii) const;
    String SelectStocuri() const;
    TVPosStocSetari S;
};

// Whether the session has classes dedicated to its point of sale.
bool ExistaClaseDedicate();
// The only warehouse of the register set on the server (TMP_GEST_CASA), 0 when it has none or several.
int64_t GetGestineImplicitaPOS();
