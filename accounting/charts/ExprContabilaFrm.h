#pragma once
// The dialog in which the expression of one statement line is composed from buttons, the chart of accounts and
// cells of other statements, and accepted only when the server reads it as arithmetic.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCheckBox;
class TDataSet;
class TMemTable;
class TMemo;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvNiceButton;
class TRadioButton;
class TSpeedButton;
class TButton;
class TDataSource;

class TFrmExprContabila : public TQlvTitleForm
{
public:
    TFrmExprContabila(const String &aExpresie, int aTipPlan, int aTip);
    ~TFrmExprContabila() override;
    String ClassName() const override { return "TFrmExprContabila"; }

    String FExpresie;
    int TipPlan = 0, Tip = 0;
    String Operator = "+", TipCont = "D";
    int CursorPos = 0;
    std::vector<String> TokenList;
    TQlvDBSQLTable *PlanConturi = nullptr;
    std::unique_ptr<TMemTable> Identificator;

    TCheckBox *chkCont = nullptr;
    TPanel *pCont = nullptr, *pIdentificator = nullptr;
    TQlvDBGrid *grdPlan = nullptr;
    TDataSource *DSPlan = nullptr;
    TRadioButton *rDebit = nullptr, *rCredit = nullptr;
    TButton *bFormular = nullptr, *bRnd = nullptr, *bCol = nullptr, *QlvNiceButton1 = nullptr;
    TSpeedButton *BPlus = nullptr, *BMinus = nullptr, *BOri = nullptr, *BPe = nullptr, *SpeedButton1 = nullptr,
                 *BRPar = nullptr;
    TMemo *MExpresie = nullptr;
    TButton *bDel = nullptr, *bClear = nullptr, *BPunct = nullptr;
    std::vector<TButton *> Cifre;
    TQlvNiceButton *BOK = nullptr, *BRenunt = nullptr;

    static bool EsteOperator(QChar c);
    static bool EsteCont(const String &Txt);
    static bool EsteIndicator(const String &Txt);
    void ProceseazaExpresia();
    void InitPlanConturi();
    void SetCodOnServer(int64_t Cod);
    bool TestIdentificator() const;
    bool ExprValida();

    // The text at the insertion point, the caret after it.
    void Insereaza(const String &Text);
    // An account or cell reference, after the joining operator when the text before needs one.
    void InsereazaReferinta(const String &Ref);
    void StergeCaracter();
    // The double click on the chart's current row; false (after the message) for an inactive account.
    bool InsereazaCont();
    void SeteazaOperator(const String &Op);
    // The cell picked: a statement (its row and column cleared), then a row and a column.
    void AlegeFormular(int64_t CodSitFin, const String &CodF);
    void AlegeRnd(int64_t Rnd);
    void AlegeCol(int64_t IdentificatorCol);
    void AdaugaIdentificator();

protected:
    void DoShow() override;

private:
    bool ContInactiv(TDataSet *Rand) const;

public:
    // The tree icon of a chart row: glPermis while an analytic starts later, glSurub for an inactive account.
    int GlifaCont(TDataSet *Rand) const;
};
