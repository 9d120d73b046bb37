#pragma once
// The definition of one financial statement while it is edited: the master, its columns, lines, budgets,
// function cells and correlations, the column templates, the browse and lookup views of both families
// (ordinary and IFRS) and the numbering of new lines and columns.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TStringList;
class TField;

class TSitFinDB : public TQlvDBModule
{
public:
    TSitFinDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TSitFinDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *SitFin = nullptr;
    TQlvDBDetailTable *SitFinCol = nullptr, *SitFinLin = nullptr, *CondCor1 = nullptr, *Corelat1 = nullptr,
                      *Corelat2 = nullptr, *SablCol = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr;
    TQlvDBMasterTable *SitFinSec = nullptr;
    TQlvDBDataViewInfo *ViewMicLinii = nullptr, *ViewMicColoane = nullptr, *v_sitfin = nullptr, *ViewMic1 = nullptr,
                       *ViewMare1 = nullptr, *v_sitfin1 = nullptr;
    TQlvDBDetailTable *SitFinAlte = nullptr, *SitFinBuget = nullptr;
    TQlvDBDataViewInfo *ViewMicAll = nullptr;

    // The definition form, set by the form itself when it is created.
    TComponent *SitFinEditForm = nullptr;
    int32_t NextRnd = 0, NextCol = 0;

    int32_t GetNextRnd();
    int32_t GetNextCol();
    void Make_Sql_Views(TQlvDBDataViewInfo *View);

    static bool EsteOperator(QChar Txt);
    static bool EsteCont(const String &Txt);
    static bool EsteIndicator(const String &Txt);
    static String GetExpresieProcesata(const String &FExpresie);

    void SitFinNewRecord(TDataSet *DataSet);
    void SitFinColNewRecord(TDataSet *DataSet);
    void SitFinBugetNewRecord(TDataSet *DataSet);
    // The checks of a definition before it is saved; CanPost true only when every check passed. A failed
    // check shows its message, leaves its table on the offending record and turns the form to its page.
    void SitFinValidatePost(TObject *Sender, bool &CanPost);
    // A statement reference naming exactly one stored cell.
    bool IndicatorValid(const String &Txt);
    // The expression of a correlation line: accounts looked up (the missing ones noted), references checked.
    bool TestCorelatieCuConturi(const String &FExpresie);
    // A new line at the current line's row (row 1 in an empty statement), and the deletion of the current line
    // with its function cells and budgets; the rows after it, the totals and the correlations follow.
    void IntercaleazaLinie();
    void StergeLinie();
    // The row numbers in the totals, and in the correlations of this statement, after an insert or a delete at R.
    void ActualizeazaTotaluri(int64_t R, bool Stergere);
    void ActualizeazaCorelatii(int64_t R, bool Stergere);
    // The budgets table shows the budgets of the current line.
    void FiltreazaBugete();

    // Set by the definition form: turns it to one of its pages (0 columns ... 4 other cells).
    std::function<void(int Pagina)> SchimbaPagina;
    // The page and the field that the last validation pointed at (-1 and empty when none).
    int PaginaEroare = -1;
    String CampEroare;

private:
    std::unique_ptr<TStringList> ListaMesaje;
    bool TestMaster();
    bool TestColoane();
    bool TestLinii();
    bool TestTotal(const String &Expresie);
    bool TestRndCircular(int64_t Rnd, std::vector<int64_t> &Vizitate);
    bool LinieTotal(int64_t Rnd, String &Corelatie, bool &Total);
    bool TestBugete();
    bool TestCorelatii1();
    bool TestCorelatii2();
    bool TestAlteCorelatii();
    bool CheckColPrec();
    bool RanduriExista(const String &Text, int Tip);
    bool ColoaneExista(const String &Text);
    bool StocatCorect(int64_t Cod, const String &Randuri, const String &Coloane);
    void Pagina(int Index);
    void Focus(TField *Camp);
    bool Camp(TDataSet *t, const char *Nume, bool Esec, const String &Msg);
    int32_t MaxPlusUnu(TQlvDBDetailTable *Tabela, const char *Camp);
};

extern TSitFinDB *SitFinDB;

// The code (CodF) of the stored statement with that id, empty when there is none.
String GetCodF(int64_t CodSitFin);
