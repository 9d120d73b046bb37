#pragma once
// The window in which one financial statement definition is computed over the trial balances of a period: the
// definition and the charts loaded into queries of its own, the work tables of values and of the texts behind
// them, the balances computed by the server, every cell and total evaluated, the print copy and hand editing.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TMemTable;
class TMemo;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvSQLConnection;
class TStringList;

namespace sitfin
{
class TEvaluator;
// Cursor back to the default on every exit.
struct TCursorGuard
{
    explicit TCursorGuard(TCursor c) { Screen->SetCursor(c); }
    ~TCursorGuard() { Screen->SetCursor(crDefault); }
};
} // namespace sitfin

// The balance of the session's working month, main chart, in lei, into TMP_LIST_BALANTA_SEC of the connection's
// server session; nothing is read back.
void InitBalanta(TQlvSQLConnection *aConnection);

class TFrmListSitFin : public TQlvDBEditForm
{
public:
    TFrmListSitFin(int32_t aCod, const String &aCaption, double aCursMed, double aCursMax, double aCursMedP,
                   double aCursMaxP, int64_t aAnLunaIni, int64_t aAnLunaFin, int64_t aAnLunaIniP, int64_t aAnLunaFinP,
                   bool aIFRS, uint8_t aPlanConturi);
    ~TFrmListSitFin() override;
    String ClassName() const override { return "TFrmListSitFin"; }

    // ---- state ----
    int32_t Contor = 0;
    int32_t FCod = 0;
    String FCaption;
    TMemTable *ListSit = nullptr, *Manevra = nullptr, *ManevraCor = nullptr, *ManevraAll = nullptr;
    TMemTable *TblVerif = nullptr;
    TQlvDBSQLTable *Coloane = nullptr, *Linii = nullptr, *Alte = nullptr, *Corelatii1 = nullptr, *Corelatii2 = nullptr;
    TQlvDBSQLTable *Balanta = nullptr, *BalantaPrec = nullptr;
    TQlvDBSQLTable *PlanExtins = nullptr, *PlanSExtins = nullptr, *PlanTExtins = nullptr, *Plan = nullptr,
                   *PlanS = nullptr, *PlanT = nullptr;
    TQlvDBSQLTable *BalantaI = nullptr, *BalantaILei = nullptr, *BalantaF = nullptr, *BalantaFLei = nullptr,
                   *BalantaIP = nullptr, *BalantaIPLei = nullptr, *BalantaFP = nullptr, *BalantaFPLei = nullptr;
    bool InModificare = false;
    String IndexColRnd;
    double FCursMax = 1, FCursMed = 1, FCursMaxP = 1, FCursMedP = 1;
    int64_t FAnLunaIni = 0, FAnLunaFin = 0, FAnLunaIniP = 0, FAnLunaFinP = 0;
    bool FIFRS = false;
    bool FPeLuni = false;
    uint8_t FPlanConturi = 0;
    String ConturiLipsaPI, ConturiLipsaPF, ConturiLipsaI, ConturiLipsaF, ConturiLipsaPL;
    String AlertaMsg;
    TQlvDBSQLTable *TConturi = nullptr;

    // ---- controls ----
    TPanel *PSus = nullptr, *PJos = nullptr, *PSitFin = nullptr, *PIFRS = nullptr, *PIFRSRon = nullptr;
    TQlvDBGrid *grdSit = nullptr, *grdLinii = nullptr;
    TDataSource *DSSit = nullptr, *DSSitFin = nullptr;
    TQlvGlassButton *bAddSit = nullptr, *BDelSit = nullptr, *bRegenerare = nullptr, *bModific = nullptr,
                    *bCor1 = nullptr, *bCor2 = nullptr, *bExport = nullptr, *bListare = nullptr, *bIesire = nullptr,
                    *bEditSit = nullptr, *bBalPrec = nullptr, *bBal = nullptr;
    TQlvGlassButton *bBalIP = nullptr, *bBalFP = nullptr, *bBalI = nullptr, *bBalF = nullptr;
    TQlvGlassButton *bBalIPLei = nullptr, *bBalFPLei = nullptr, *bBalILei = nullptr, *bBalFLei = nullptr;
    TMemo *lbValoric = nullptr, *lbCorelatieP = nullptr, *lbCorelatie = nullptr;

    // Runs the list of the statement once its version is chosen, while the print copy (the work table named)
    // exists; the printed list binds it. Listeaza unless replaced.
    std::function<void(const String &Tabela)> OnListeaza;
    // The printed statement (list 139) over the print copy.
    void Listeaza(const String &Tabela);

    // ---- handlers ----
    void QlvTitleFormCreate();
    void QlvTitleFormShow();
    void QlvTitleFormResize();
    void bListareClick(TObject *Sender);
    void bRegenerareClick();
    void bModificClick();
    void bCor1Click(TObject *Sender);
    void bAddSitClick(TObject *Sender);
    // Adds the values of a statement file of the same layout; false (after the message) when it differs.
    bool AdaugaSituatie(const String &Fisier);
    void BDelSitClick(TObject *Sender);
    void DSSitFinRecordChanged();
    void DSSitFinDataChange(TField *Field);
    void grdLiniiSelectCell(int ACol);
    void bEditSitClick(TObject *Sender);
    // The window built again over the definition as stored: the added statements go.
    void ReincarcaDefinitia();
    void bBalPrecClick(TObject *Sender);
    // Opens the definition form over the statement, modal (the real form unless replaced).
    std::function<void(int32_t Cod, bool IFRS)> OnEditeazaDefinitia;
    void bCor2Click(TObject *Sender);

    // export of the computed values: the work table as a statement file, or the accounts of each cell as text
    void bExportClick(TObject *Sender);
    int AlegeTipExport();
    void PreiaConturiDinColoana();
    void IdentificaRnd();
    void ProceseazaDate(const String &Afisat, const String &Evaluat, int64_t Rnd);
    // The proposed name of the statement file: firm, subunit, working month.
    String NumeFisierExport() const;
    int RndIdent = -1;
    String CodFExport;
    TStringList *ListaExport = nullptr;

    // correlation checks
    void VerificaCorelatii(int Tip);
    void InitTblVerif(int Tip);
    void ProcesTblVerif();
    void ProcesTblVerif2();
    static void ParseExpresie(const String &Expr, std::vector<String> &Lista);
    String AduValoare(const String &ExprRnd, const String &ExprCol);
    double ValDinCoordonate(const String &IdentCol, const String &Rnd);
    int Evaluare(const String &Expr);

    // ---- operations ----
    void UpdateManevra(int Op, int32_t CodSit);
    void UpdateManevraAll(int Op, int32_t CodSit, TDataSet *aDataSet);
    void CorespLipsa(String &ConturiLipsa);
    void GoToColoana(int64_t Index);

    // work tables and grid columns
    void CreateManevra();
    void CreateManevraAll();
    void CreateManevraLuni();
    void CreateSituatii();
    void CreazaColInGrid(int32_t Tip, const String &aCaption);
    void CreazaColInGridLuna(int32_t Tip, const String &aFieldName, const String &aCaption);
    // The column list of the print copy, in the server's type names.
    String ColoanePrint() const;

    // loaders
    void InitColoane();
    void InitLinii();
    void InitAlte();
    void InitCorelatii1();
    void InitCorelatii2();
    void InitPlan();
    void InitPlanSec();
    void InitPlanTert();
    void InitPlanExtins();
    void InitPlanSExtins();
    void InitPlanTExtins();
    void InitSituatii();
    String Transforma(const String &Expresie);

    // balances
    void InitBalantaPeLuna(int32_t aAnLuna, int32_t Valuta, TQlvDBSQLTable *&oBalanta, String &aConturiLipsa);
    void InitBalantaI();
    void InitBalantaILei();
    void InitBalantaIP();
    void InitBalantaIPLei();
    void InitBalantaF();
    void InitBalantaFLei();
    void InitBalantaFP();
    void InitBalantaFPLei();
    void InitBalantaPrec();
    void InitManevra();

    // evaluation and totals
    double ExprProcesata(String &Expresie, int32_t TipCol, int32_t TipLinie, int32_t TipConta, int32_t ForceTipContCol,
                         bool OnlyBal);
    double GetValFromRndCol(const String &Col, int64_t Rnd, int64_t CodSitFin);
    int64_t GetCodSitFinByCodF(const String &CodF);
    double GetValFunctie();
    void CalculeazaExpresii();
    void CalculeazaExpresiiPeLuna(int32_t aAnLuna);
    void CalculeazaTotaluri();
    void CalculeazaTotaluriPeLuna();

    // Month codes (year * 12 + month; a remainder of 0 is December of the year before).
    static void DecodeAnLuna(int64_t AnLuna, int32_t &An, int32_t &Luna);
    static String NumeLunaScurt(int32_t Luna);

protected:
    void DoShow() override;
    void Resize() override;

private:
    TQlvDBSQLTable *Query(const String &Sql, bool Fetch = true);
    void Construieste();
    void Calculeaza();
    void CalculeazaPeLuni();
    // Expressions, totals and correlations of the loaded statement; its list starts with the own statement.
    void TerminaCalculul();
    void BuclaLuni();
    // The cell text of a statement symbol: what its accounts add to a cell, by the column's rules.
    double SumaSimbol(const String &Simbol, int32_t TipCol, int32_t TipConta, QChar Latura, int32_t TipLinie,
                      bool OnlyBal);
    TQlvDBSQLTable *BalantaDupaFamilie(int Familie) const;
    void AddCol(TMemTable *T, const String &Nume, int32_t Tip, bool Text2000 = false);
    void AddFixe(TMemTable *T);
    // The two work tables made anew with the grid emptied; then their fixed fields, grid columns and index.
    void IncepeManevra();
    void TerminaManevra();
    void TotaluriInColoana(int Pos, TMemTable *Clona, TField *CampRnd, bool PerioadaIntreaga);
    std::unique_ptr<sitfin::TEvaluator> FEvaluator;
    std::vector<TQlvDBSQLTable **> FInterogari;
};
