#pragma once
// The pro-forma of an order: a window over an in-memory copy of the order's header and lines, with their prices,
// offer prices and discounts and four rows of totals, that prints the order's pro-forma list. Kept hidden beside a
// client order, the copy follows every change of the order, runs the sales documents' automatic discounts on it
// and writes each line's price coefficient and net price back into the order.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TDataSource;
class TDiscountIesObj;
class TDocArticole;
class TField;
class TLabel;
class TPanel;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBActiveEdit;
class TQlvDBMemTable;
class TQlvDBTable;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TListProforma;

class TEFakeCmd : public TQlvDBEditForm
{
public:
    // aComanda, aComanda1: the order's header and lines (not owned); only their structure is copied here.
    TEFakeCmd(TComponent *AOwner, TDataSet *aComanda, TDataSet *aComanda1);
    ~TEFakeCmd() override;
    String ClassName() const override { return "TEFakeCmd"; }

    TDataSet *FOriginalComanda = nullptr, *FOriginalComanda1 = nullptr;
    TQlvDBMemTable *Comanda = nullptr, *Comanda1 = nullptr;
    TDiscountIesObj *DiscObj = nullptr;
    TDocArticole *DocArtObj = nullptr;
    int64_t CodComanda1 = 0;

    TDataSource *DSComand = nullptr, *DsComand1 = nullptr;
    TQlvDBGrid *LArtDoc = nullptr;
    TPanel *PMoneda = nullptr;
    TQlvDBLookup *BtnMoneda = nullptr;
    TQlvDBActiveEdit *RCurs = nullptr;
    TQlvGlassButton *BBanca = nullptr, *BPrint = nullptr, *BClose = nullptr;
    TQlvPaintedPanel *pValoare = nullptr, *pValoareV = nullptr, *pValDiscount = nullptr, *pValDiscountV = nullptr,
                     *pValDoc = nullptr, *pValDocV = nullptr, *PValTVA = nullptr, *pValTVAV = nullptr;
    // hidden beside its order form: closing only hides it
    bool Ascuns = false;

    void PreiaDePeOriginalComanda();
    void PreiaDePeOriginalComanda1();
    // the offer price of the copy's current line for the order's partner (PartCmd) or for any partner; 0 on error
    double GetPretOfe(bool PartCmd);
    void AplicaDiscountAutomat();
    void RecalculTotaluri();
    void SincronComanda1(TField *OriginalField);
    void DeleteRecord();
    void SincronCoefDiscMaj(TDataSet *Dataset);
    void SincronPUReal(TDataSet *Dataset);
    // the lines' coefficients written straight into the stored order (nothing while the order is being edited)
    void MemoCoefDiscMaj();
    void DsComand1DataChange(TObject *Sender, TField *Field);
    // the largest payment days of the copy's lines
    int32_t GetMaxZilePlata() const;
    // the text colour of a line kind (Selectat: the selected cell of the focused window)
    static int32_t GetFontColor(const String &TipLinie, bool Selectat);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormClose(TObject *Sender);
    void BPrintClick(TObject *Sender);
    void SetCommonInfo() override;

    // the pro-forma list printed (its own printing by default); true when printed
    std::function<bool(TListProforma &Lista)> TiparesteProforma;
    // the version of list 189 asked (CereVerLista by default)
    std::function<bool(TComponent *Sender)> CereVersiune;
    // after a net price was written back into the order (the order form's credit display)
    std::function<void()> DupaPUReal;
    // the shown window's panels and the order's totals, for the callers
    double Brut = 0, Net = 0, TVA = 0;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    void CopiazaLinie();
    double Curs() const;
    int64_t Subunitate() const;
    void Comand1AfterScroll(TDataSet *);
    void Comand1AfterInsert(TDataSet *);
    void Comand1AfterPost(TDataSet *);
    bool FInDestructie = false, FInCopiere = false;
    // the temporary codes of lines the discount engine adds: -1, -2, ...
    int64_t FCodTemporar = 0;
};
