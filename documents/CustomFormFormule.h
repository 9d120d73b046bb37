#pragma once
// The formula fields of a user-defined document type: a field of one of its tables whose value is an arithmetic
// formula over fields of the type's tables, written "[TABLE.FIELD]", kept up to date while the user types.

#include "platform/rtl/Strings.h"

#include <vector>

class TDataSet;
class TField;

// One formula field (the template's formula rows, detail 3 first: X 0 detail 3, 1 detail 2, 2 detail 1, 3 master).
struct TFormulaCamp
{
    String Camp;     // "TABLE.FIELD", upper case
    String Expresie; // upper case, without blanks
    int X = 0;
    TDataSet *Tbl = nullptr; // where the value is kept, once the tables are known
    TField *Fld = nullptr;
};

// One source of a formula field.
struct TSursaFormula
{
    String Updated;  // the formula field's Camp
    String SrcField; // "TABLE.FIELD" as written in the brackets
    TDataSet *Tbl = nullptr;
    TField *Fld = nullptr;
    double OldVal = 0; // the source's value when its row became current, or at the last recalculation
};

class TFormuleCustom
{
public:
    std::vector<TFormulaCamp> Calc;
    std::vector<TSursaFormula> Surse; // ordered by formula field, then source

    // The formula rows, in the order they are scanned.
    void Incarca(std::vector<TFormulaCamp> Randuri);
    // The tables of the type: names (master first) and their open datasets; the references and the sources
    // are found again (rows whose field or source does not resolve are left out).
    void Rezolva(const String (&Tabele)[4], TDataSet *const (&Seturi)[4]);
    bool Are() const { return !Calc.empty(); }
    // The row of D became current: the sources kept in D remember their values.
    void RecordChanged(TDataSet *D);
    // F of D changed: the first formula field that uses it is recalculated.
    void DataChange(TDataSet *D, TField *F);
    // D's table name without what precedes and includes its "TMP_" prefix.
    static String NumeTabela(TDataSet *D);
};
