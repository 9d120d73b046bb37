#pragma once
// The working window of an accounting note: the header, the grid of lines with the debit and credit side of each
// line (account, partner or employee), the rules that keep a line and its obligations consistent when a field
// changes, the symbol resolvers of the imports, and the window's commands.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBActiveEdit;
class TQlvDBActiveCombo;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvTouchButton;
class TQlvActiveLabel;
class TQlvPaintedPanel;
class TQlvDBDefNavigatorToolbar;
class TQlvNetscapeToolbar;
class TSpeedBtnObj;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TQlvDBDataViewInfo;
class TValidareCont;
class TValidarePartener;

// One entry of a payroll import, resolved to this firm's codes (0 where not found).
struct TRecImportNC
{
    String SimbolContD, SimbolContC, SimbolDebit, SimbolCredit, SimbolGest, SimbolFormatie, CNP, CodFiscal;
    int64_t CodContD = 0, CodContC = 0, CodGest = 0, CodFormatie = 0, CodCentru = 0, CodPers = 0, CodPart = 0,
            CodAnalizaNod = 0;
    double Valoare = 0;
    // the partner's side: -1 none, 0 debit, 1 credit
    int32_t PartTip = -1;
    int32_t Ore = 0;
    String Obs;
};

class TFrmNc : public TQlvDBEditForm
{
public:
    explicit TFrmNc(TComponent *AOwner);
    ~TFrmNc() override;
    String ClassName() const override { return "TFrmNc"; }

    // ---- header ----
    TLabel *Ltip = nullptr, *lbValuta = nullptr, *LRON = nullptr;
    TQlvDBActiveCombo *cmbBJurnal = nullptr, *cmbTipTVAe = nullptr, *cmbTipTranze = nullptr, *cmbTipTVAi = nullptr,
                      *cmbTipTranzi = nullptr;
    TPanel *PTipTVAe = nullptr, *PTipTVAi = nullptr;
    // the speed-button bar over the imports' menu
    TQlvNetscapeToolbar *PBtn = nullptr;
    TPopupMenu *PopUpAdd = nullptr;
    std::unique_ptr<TSpeedBtnObj> SpeedBtnObj;
    TQlvDBActiveEdit *RNumar = nullptr, *RData = nullptr, *RObs = nullptr, *RCurs = nullptr, *TValoare = nullptr,
                     *TValoareLei = nullptr;
    TQlvDBLookup *BMoneda = nullptr, *QlvDBLookup2 = nullptr, *BAnaliza = nullptr, *BCarnetDoc = nullptr;
    // ---- lookup connections: each module is allocated when its lookup first connects
    TQlvDBDataConnection *DCMonede = nullptr, *DCPart = nullptr, *DCNCont = nullptr, *DCGest = nullptr,
                         *DCCentreCost = nullptr, *DCParcAuto = nullptr, *DcPers = nullptr, *DCAnaliza = nullptr,
                         *DCAnalizaNod = nullptr, *DCFormatii = nullptr, *DSMifix = nullptr, *DCCmdInt1 = nullptr,
                         *DCCarnetDoc = nullptr, *DCSabloane = nullptr;
    std::unique_ptr<TValidareCont> ValidareCont;
    std::unique_ptr<TValidarePartener> ValidarePart;
    // ---- lines ----
    TQlvDBGrid *Grid = nullptr;
    TDataSource *DSNc1 = nullptr;
    TQlvGlassButton *bAddArt = nullptr, *BDelArt = nullptr, *BJurnal = nullptr, *BQuelvar = nullptr,
                    *BAddSpec = nullptr;
    TPopupMenu *PopupQuelvar = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    // the state marks, driven by the module's document state object
    TQlvPaintedPanel *PRedCross = nullptr, *POpBloc = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;

    int32_t PartWidth = 0, ContWidth = 0;
    std::unique_ptr<TQlvDBSQLTable> BufTbl;
    String FisierImportat;
    // The analytic suffix of the management unit last resolved, with its leading ".".
    String AnaliticGest;
    int32_t SplitInd = -9999;
    double OldVal = 0;

    // ---- arrangement ----
    void AranjeazaTVA();
    void AranjeazaPart();
    void AranjeazaPers();
    void AranjeazaPersPart();
    void ArataCurs();
    // A cost centre the default rules of the line's debit account do not name is dropped.
    void VerificaCentru();
    // The title button of the cost-centre column: the lines of expense accounts take the centre of their account,
    // management unit and work team.
    void UmpleCentre();

    // ---- field changes ----
    // After a navigator operation (its TQlvDBNavigatorOperation): the state marks and arrangements follow the
    // note, and the server session takes the note's subunit.
    void DupaOperatie(int Operatie);
    void BaseDSDataChange(TField *Field);
    void DSNc1DataChange(TField *Field);
    // The grid's button of the line field at position Camp.
    void GridEditButtonClick(int Camp);
    // The choice of a side: the partner's or the person's accounting positions (the chart of accounts' search is
    // the accounts module's).
    void PreiaCont(bool Debit);
    // The fixed asset improved by the line (debit account of improvements only) and the line's internal order.
    void InfoMFClick();
    void CmdIntClick();
    void BAddArtClick();
    void BDelArtClick();
    void BJurnalClick();
    // ---- templates and copies of stored notes (NCFrmSablon.cpp) ----
    // Pours the lines of stored note or template CodNC into the note being edited, values times Semn (1 or -1).
    void ImportaDinSablonul(int64_t CodNC, int32_t Semn);
    // Deletes every line (through the line rules), general record, obligation and journal row of the note; false
    // when a line refused its deletion (nothing else is deleted then).
    bool EmptyTemps();
    // ---- the add menu's copies and correction imports (NCFrmImport.cpp) ----
    // Runs the add menu's command of that tag (1 templates, 3 earlier notes, 4 balance corrections).
    void ComandaAdaug(int Tag);
    void Importdinsabloane1Click();
    void Repunerenotadinlunileprecedente1Click();
    // The search of View under BAddSpec; a choice replaces the note's lines by the chosen note's, times Semn.
    void ImportaNota(TQlvDBDataViewInfo *View, int32_t Semn);
    void ImportnotecontabileCDS1Click();
    // The balance corrections of a loaded file (Gest, Debit, Credit, Val, Obs), appended after the note's lines.
    void ImportaCorectii(TDataSet *Corectii);
    // ---- payroll imports (NCFrmSalarii.cpp) ----
    // The month's payroll note files of the firm's payroll folder, one chosen and imported.
    void ImportdinQuelvar1Click();
    // The entries of payroll note file Fisier replace the note's lines; Firma is the payroll program's firm name.
    bool ImportCDS(const String &Fisier, const String &Firma);
    // Writes one entry: merged into an equal line unless CuExtensii, with its person and partner analytics and
    // the team's hours and salary.
    void RezolvaImport(TRecImportNC &R, bool CuExtensii);
    // The note's header for an import (journal kind, explanation, a date unless 0), every line deleted and, with
    // CuPontaj, the timesheet summary too; false when a line refused its deletion.
    bool InlocuiesteLiniile(int32_t JurnalTVA, const String &Obs, double Data, bool CuPontaj);
    // Before a save: the imported payroll file marked done, when the user agrees.
    void MarcheazaFisierImportat();
    // ---- spreadsheet import of note lines (NCFrmXls.cpp) ----
    void ImportnotecontabiledinformatXLS2Click();
    // The note's lines replaced by the rows of a sheet of the workbook (chosen when it has several); false when
    // nothing was imported.
    bool ImportXLS(const String &Fisier);
    void ImportaLinieXLS(TDataSet *Foaie);
    void ImportnotecontabiledinformatXLS1Click();
    // The payroll summary of the workbook's first sheet under the layout of "ImportNCSalariiXLS.ini": every
    // non-zero cell of an account column becomes an entry of the note; false when nothing was imported.
    bool ImportNotesalariiXLS(const String &Fisier);
    // ---- further commands (NCFrmComenzi.cpp) ----
    TQlvGlassButton *BExtNC = nullptr, *BBanca = nullptr, *BPrint = nullptr, *bTaxDecl = nullptr,
                    *BFindText = nullptr, *BFindTextNext = nullptr;
    // The crash-save items of PopupQuelvar, usable only while the note is edited.
    TMenuItem *SalvareDate = nullptr, *Restaurare = nullptr;
    void BaseDSStateChange();
    // The tax-declaration codes of the note's journal lines.
    void bTaxDeclClick();
    // The marketing links: the campaign chosen under bToate gets the note as a cost (AddToMarketingCost) or as a
    // revenue (AddToMarketingVenit).
    TQlvGlassButton *bToate = nullptr;
    TPopupMenu *PopupToate = nullptr;
    TMenuItem *AddToMarketingCost = nullptr, *AddToMarketingVenit = nullptr;
    TQlvDBDataConnection *CampanieDC = nullptr;
    void AddToMarketingClick(bool Cost);
    // Before every navigator operation: the line grid's filter row and list cleared, the lines filtered again.
    void CurataFiltruLinii();
    // The printout of the note in a chosen version of list 112.
    void BPrintClick();
    // The extension tables' editor over the note and its lines.
    void BExtNCClick();
    // The note currency's rate at the bank of "BancaCursPUV" on the note's date.
    void SelectCursBanca();
    // Before a save: the number books of the price-change documents of fixed-asset lines ("MifixExtins").
    void CarneteMifix();
    // ---- split of lines by a cost-distribution template (NCFrmSplit.cpp) ----
    TQlvGlassButton *BSplit = nullptr;
    TQlvDBDataConnection *DCSplitChelt = nullptr;
    // The template search under BSplit, then the split by the chosen template.
    void BSplitClick();
    // The split of the chosen lines (or all) by template CodSplitChelt; false when nothing was split.
    bool ImparteDupaSablon(int64_t CodSplitChelt);
    // True when an obligation of the note is already settled (shown).
    bool ObligatiiStinse();
    // Lines made by a split still running, by their key: drawn apart until the split ends.
    std::vector<int64_t> LiniiSplit;

    // ---- obligations of the current line ----
    // The sign of an obligation of that meaning on that account index.
    static int32_t SemnObligatie(int32_t Semnificatie, int32_t ICont);
    void ScrieLinieObligatii(int32_t Semnificatie);
    void ScrieInGeneral(int32_t Semnificatie);
    void ScrieInOblig(int32_t Semnificatie);
    void DoCheckDeleteOblig(int32_t Semnificatie);
    void PropagaInOblig(TDataSet *Sursa, int fldIndex);
    void PropagaInGeneral(int fldSursa, int fldDest);
    // Lines with a partner or person side and no due date take the note's date, and their obligations with them.
    void TermeneDinData();

    // ---- symbol resolvers of the imports ----
    int64_t GetCodContBySimbol(String &Simbol);
    int64_t GetCodPersByCNP(const String &CNP, int64_t &Nod, String &Marca);
    int64_t GetCodPartByRO(const String &Text, int32_t &Tip);
    int64_t GetCodGestBySimbol(const String &Simbol);
    int64_t GetCodCentruBySimbol(const String &Simbol);
    int64_t GetCodFormatieBySimbol(const String &Simbol, int64_t &CodGest);
    // The partner of the current line, or the note's.
    int64_t CodPartener();

    void ReadChild() override;
    void WriteChild() override;

protected:
    void DoShow() override;

private:
    void CreeazaConexiuni();
    // The search of a lookup connection opened on Cod; true when a record was chosen (the view stands on it).
    bool CautaIn(TQlvDBDataConnection *DC, int64_t Cod);
    // The chart of accounts' choice of a plain side; false when refused or nothing new chosen.
    bool AlegeCont(bool Debit, int64_t &Cod, String &Simbol);
    TQlvDBColumn *Coloana(const String &Camp) const;
    void ColoanaReadOnly(const String &Camp, bool ReadOnly);
    // The first row of the resolver query Sql with one text parameter "s".
    bool Cauta(const String &Sql, const String &Valoare);
    int32_t GeneralCod = 0;
    int64_t FUltimGeneral = 0;
    bool FInSchimbare = false;
};
