#pragma once
// The distribution of an expertise line's value over the values of one analysis descriptor: chosen values with
// their amounts and percentages, taken from a template, or, without showing the dialog, from the codes the
// expertise already knows.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TValoriColl;
class TWinControl;
class TComponent;

// The look-up of the descriptor templates, their records opened in the template window.
TQlvDBDataConnection *CreeazaDcSablon(TComponent *Owner);

class TESelDescript : public TQlvDBEditForm
{
public:
    TESelDescript(int64_t aCodElement, int64_t aCodDescript, int64_t aCodDescript1);
    ~TESelDescript() override;
    String ClassName() const override { return "TESelDescript"; }

    int64_t CodDescriptor = 0, CodDescriptor1 = 0, CodElement = 0, CodSablon = 0, CodAsociat = 0, CodCont = 0;
    double Valoare = 0, RestProcent = 0, RestValoare = 0;
    bool SkipDataCh = false;
    const TValoriColl *ValColl = nullptr;
    // 'S' subunit, 'G' management unit, 'C' cost centre, '?' none.
    QChar Tip = '?';

    // The descriptor's values with their selection flag (Sel), and the distribution lines.
    std::unique_ptr<TQlvDBSQLTable> Descript1;
    std::unique_ptr<TMemTable> Procente;
    TQlvDBGrid *GDescript1 = nullptr, *GProc = nullptr;
    TDataSource *DSDescript1 = nullptr, *DSProc = nullptr;
    TLabel *LValoare = nullptr, *LRest = nullptr, *LabelRest = nullptr;
    TPanel *PCont = nullptr, *PElem = nullptr;
    TQlvGlassButton *BDelAll = nullptr, *BDinFacturi = nullptr, *BClose = nullptr, *BCancel = nullptr;
    // A distribution template of the descriptor.
    TQlvGlassButton *BSablon = nullptr;
    TQlvDBDataConnection *dcSablon = nullptr;
    // "Alege sablon": a template of the descriptor chosen and applied.
    void BSablonClick();
    // The template's lines in place of the dialog's: each value found gets the template's percentage.
    void AplicaSablon(int64_t Sablon);

    // True when Procente holds the lines to apply (OK, or an automatic distribution).
    bool DoSelectDescript1(bool Automat, int64_t Cod1, const TValoriColl *AutoVal, int64_t aCodCont);
    // The value's selection flips: cleared, its line goes; set, it gets a line (100 % when the first).
    void ComutaSelectia();
    // The element's invoice records onto the values of their subunit, management unit or cost centre; the
    // lines are not cleared first.
    void DinFacturi();
    // The kind of the descriptor for the invoice records, and whether they are offered.
    void TipDescriptor();
    void ProcenteDataChange(TField *Field);
    bool PoateInchide();
    // A line for the current value of Descript1.
    void AdaugaLinie(double Procent, double Suma);

protected:
    void DoShow() override;

private:
    void CreeazaSablon(TWinControl *Jos);
    bool GasesteLinie(int64_t Cod1);
    void Selecteaza(bool Sel);
    void TotalLinii(double &Valori, double &Procente_);
};
