#pragma once
// "Portofoliu comenzi interne": the board of internal production orders (document type 53): the lines that still
// have something to produce, or the lines of one production programme, with the quantity the user marks on each;
// its callers build a production programme or a production report from what is marked.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TLabel;
class TQlvDBGrid;
class TQlvDBSQLTable;

class TFrmTabCmdInt : public TQlvDBEditForm
{
public:
    TFrmTabCmdInt(TComponent *AOwner, int64_t aCodProgramf, TDateTime aDataStart, TDateTime aDataStop,
                  int64_t aCodComanda, bool aMentenanta, bool aFromProgram);
    ~TFrmTabCmdInt() override;
    String ClassName() const override { return "TFrmTabCmdInt"; }

    // ---- set by the caller before showing the board or a take-over
    TDataSet *tabLinie = nullptr;
    int64_t gCodProgramf = 0;
    bool FromProgram = false;
    TDateTime DataStart, DataStop;
    double valProgramat = 0;
    int32_t TipTranzactie = 0;
    int64_t Schimb = 0, Formatia = 0, Sectia = 0, CodComanda = 0;
    bool Mentenanta = false, PrelDinPP = false, Raportare = false;
    String Linia;

    std::unique_ptr<TQlvDBSQLTable> tabCmdInt;
    TDataSource *dsCmdInt = nullptr;
    TQlvDBGrid *gCmdInt = nullptr;
    TLabel *LAll = nullptr;
    String sToate;

    // The order lines still to produce (DinGant: those with operations planned in DataStart to DataStop).
    String CT_SQL_COMENZI_INTERNE(bool DinGant);
    // The lines of programme gCodProgramf of section Sectia.
    String CT_SQL_COMENZI_INTERNE_DINPF();
    // The order-line list of the board's use: the programme's lines or the orders.
    void IncarcaComenzi();
    // The level colours of the production rows (shallowest first).
    static const TColor CuloriNivel[4];
    static constexpr TColor CuloareMarcat = TColor(7972351);
    // The background of a cell of a row of level Nivel with DeExec marked: the level colour (clamped to 0..3) on
    // the article, its rest and what was launched, the marked colour elsewhere on a marked row; false: the grid's.
    static bool CuloareCelula(const String &Camp, int64_t Nivel, double DeExec, TColor &Culoare);

protected:
    void DoShow() override;

private:
    void CreeazaFereastra();
    String FiltruData() const;
    String FiltruOrganizare() const;
    int64_t Constanta(const char *Simbol) const;
};
