#pragma once
// The remaining customer orders by article: the open order lines of the chosen kinds with what stock reservations
// and supplier orders already cover, the free rests of the supplier orders spread over them by due date, and the
// list of their orders. The window is never shown; the generator keeps one as the holder of its queries.

#include "framework/controls/QlvForms.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TQlvDBSQLTable;

class TERestCmd : public TQlvTitleForm
{
public:
    explicit TERestCmd(TComponent *AOwner);
    ~TERestCmd() override;
    String ClassName() const override { return "TERestCmd"; }

    TQlvDBSQLTable *Clienti = nullptr;
    TQlvDBSQLTable *Furn = nullptr;
    int64_t Clasa = 0, ClasaW = 0, ClasaStatist = 0, CodProducator = 0;
    String CodIdentCls, CodIdentClsS, CodIdentClsW;

    // Fills Clienti and Furn, spreads the supplier rests and puts the orders of Clienti's rows into ViewNesosite.
    // At least one kind must be chosen; aCodObiect above 0 keeps one article.
    void MakeViewNesosite(TQlvDBSQLTable *ViewNesosite, bool aCmdClienti, bool aCmdSubunit, bool aCmdInterne,
                          bool aCmdGest, bool aCmdServAuto, int64_t aCodObiect, bool aIsProd);
    void MakeViewProd(TQlvDBSQLTable *ViewNesosite, bool aCmdClienti, bool aCmdGest, bool FiltruData,
                      const String &DataS, const String &DataF, bool Implicit, bool Generic, bool Unica);

private:
    bool CmdClienti = false, CmdSubunit = false, CmdInterne = false, CmdGest = false, CmdServAuto = false,
         IsProd = false;
    String FiltreArticol() const;
    // The joins every block shares: the article's defaults for the subunit, its units, classes, producer and limits.
    String ImpliciteSiClase(int64_t Subunit) const;
    String BlocProiecte(const String &CondArticol) const;
    // The materials of internal production orders made for customer orders without a project.
    String BlocMateriale(const String &CondArticol) const;
    // The order lines launched into production of one order kind (18 customers, 43 management units).
    String BlocProductie(int TipDoc, const String &CondSubunit, const String &CondPerioada) const;
    // The recipe of the view's current row chosen by one rule, when exactly one fits.
    void CheckReteta(TDataSet *Rand, bool Implicit, bool Generic, bool Unica);
    String BlocSimplu(int Tip, int TipDoc, const String &CondSubunit, const String &CondArticol) const;
    void ScadeCmdFurn();
    void ListaComenzi(TQlvDBSQLTable *ViewNesosite);
};

// One row of information about an article object (names, units, classes, producer, stock limits, what supplier
// orders already dedicate), its text appended to InfoArt's; false when the object is missing or the query fails.
bool GetInfoDateObiect(int64_t CodObiect, TQlvDBSQLTable *InfoArt, TQlvDBSQLTable *Nefolosit);

// The generator's holder of the remaining-orders queries; null while no generator is open.
extern TERestCmd *ERestCmd;
