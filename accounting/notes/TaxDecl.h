#pragma once
// The tax-declaration codes of one document's lines: the rows the server computed, the user's overrides of the
// code, the account and (journal-based and treasury documents) the base and value, written back in one block.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TEdit;
class TField;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;

class TFrmTaxDecl : public TQlvDBEditForm
{
public:
    explicit TFrmTaxDecl(TComponent *AOwner);
    ~TFrmTaxDecl() override;
    String ClassName() const override { return "TFrmTaxDecl"; }

    // The kind of rows a document type shows: 0 inputs, 1 outputs, 2 outputs by VAT percent, 3 treasury, 28 and
    // 35 journal lines; -1 nothing.
    static int32_t TipDate(int32_t TipDoc);

    int32_t TipDoc = 0;
    int64_t CodDoc = 0;
    int32_t Tip = -1;
    bool Modificat = false;

    TQlvDBGrid *Grid = nullptr, *QlvDBGrid1 = nullptr, *GTax = nullptr;
    // the code grid's filter row
    TQlvStringGrid *GFilter = nullptr;
    TDataSource *DSBuffer = nullptr, *DSFind = nullptr, *DSTax = nullptr;
    std::unique_ptr<TQlvDBSQLTable> Buffer, Find, Tax;
    TEdit *edCheia = nullptr;
    TQlvGlassButton *pCheia = nullptr, *BSave = nullptr, *BClose = nullptr;
    TQlvDBDataConnection *DCCont = nullptr, *DCTaxCode = nullptr;

    // Reads the document's rows and appends the "Total:" row.
    void Construieste();
    // The code chosen for the current row, with its tax percent: an "Impozit" account's base follows the value.
    void AlegeCod(int64_t Cod, double ProcTaxa);
    // The edit buttons: the code search, the account search, the Manual toggle.
    void GridEditButtonClick();
    void ManualClick();
    // The whole code table of the document's kind, each column with its legend.
    void PCheiaClick();
    // A part of the key selected: the codes whose key begins with it.
    void SelectieCheie(const String &Selectie);
    // A code of the similar-codes or the code grid copied to the current row.
    void CodDinGrila(TDataSet *Sursa);
    void BSaveClick();
    // The save block of the rows as they stand, empty when there is nothing to write.
    String TextSalvare();

protected:
    void DoShow() override;

private:
    void DataChange(TField *Field);
    void DeschideBuffer(const String &Sql);
    bool EsteTotal() const;
    // The document types whose lines are classified by the code tables (inputs 1-9, outputs 16 and 19-26).
    bool CuTabelCoduri() const;
    bool FInSchimbare = false;
    String FUltimaSelectie;
};

// Shows the tax-declaration codes of document CodDoc of type TipDoc; true when saved.
bool DoTaxDecl(int32_t TipDoc, int64_t CodDoc);
