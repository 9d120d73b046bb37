#pragma once
// "Colete interne" / "Colete de livrat": the received stock positions of the document being edited, or the delivery
// positions of a saved output, packed into parcels; every change goes to the server at once and is followed by a
// full reload.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TCarnetDoc;
class TDataSource;
class TMemTable;
class TPrelCantObj;
class TQlvDBSQLTable;

class TEPacheteRecept : public TQlvDBEditForm
{
public:
    TEPacheteRecept(TDateTime aDataDoc, int64_t aSubunitatea);
    ~TEPacheteRecept() override;
    String ClassName() const override { return "TEPacheteRecept"; }

    bool ColetDeLivrat = false;
    int64_t CodIes = 0;

    TDateTime FDataDoc = 0;
    int64_t FSubunitatea = 0;
    // sources, parcels holding the current source, open parcels that may be completed
    std::unique_ptr<TQlvDBSQLTable> TSursa, TColete, TColeteL;
    std::unique_ptr<TMemTable> DS;
    TCarnetDoc *CarnetLivrariC = nullptr;
    std::unique_ptr<TPrelCantObj> PrelObj, PrelUMS;
    bool SkipRelatieUM = false;
    TDataSource *DSPrel = nullptr, *DSColete = nullptr, *DSColeteL = nullptr;

    // the source key column of the mode
    String Cheie() const { return ColetDeLivrat ? "CODLIVR1" : "CODNIRSTOC"; }
    void Reincarca();
    // delivery mode: the output's partner and location become the header's
    void SetPartener();
    void UpdateMasaVolPrel();
    void DSPrelRecordChanged();
    // PRELUAT / PRELUATUM1 edited on the current source row
    void DSPrelDataChange(const String &Camp);
    void CalcPreluatUM1();
    void CalcPreluatUM();
    bool TestExistentaDate();
    void bAddClick();
    void btnPacheteClick();
    void bDelLinieColetClick();

protected:
    void DoShow() override;

private:
    String SqlSursa() const;
    String SqlColete() const;
    String SqlColeteL() const;
    void GenereazaPachetNou();
    void Converteste(bool SpreUM1);
};
