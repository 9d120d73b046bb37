#pragma once
// The contracts data module: one shared instance for the four contract types (27 customer commercial, 34 customer
// subscription, 10 supplier commercial and land lease, 25 supplier leasing), its working tables, the record events
// that keep the lines, their delivery rows and the detail tables in step, the views that list and pick contracts,
// the validation on save, and the routines of the billing schedule.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TCarnetDoc;
class TQlvDocStatus;
class TAcceleratorObj;
class TToolsRegL;

// The contract document types (the module's tag).
namespace tipcontr
{
inline constexpr int32_t Furnizor = 10, Leasing = 25, Client = 27, Abonament = 34;
}

// Header positions of TMP_CONTRACT the module addresses.
namespace hc
{
inline constexpr int CodContract = 0, TipDoc = 1, Anulat = 2, Blocat = 3, Operat = 4, Activ = 5, CarnetDoc = 6,
                     SeriaDoc = 7, NrDoc = 8, DataDoc = 9, DataStart = 10, DataStop = 11, TipContract = 12,
                     Partener = 14, CodLocatie = 15, CodFiscal = 16, CodPersC = 17, Moneda = 18, NrLuni = 20,
                     PerFact = 21, ZiFact = 22, ProcMaj = 23, Subunitatea = 28, An = 29, Luna = 30, Curs = 34,
                     Avans = 35, Dobanda = 36, TipDobanda = 37, CalcDobanda = 38, Reziduala = 39,
                     RezidualaSeparat = 40, FactLei = 41, AsigAnual = 42, LuniGratie = 43, GratieFaraDob = 44,
                     CodBanca = 45, ProcMajCurs = 46, AutoPrelungire = 47, LuniPrelungire = 48,
                     TipArticol = 49, TipUM = 50, TipTargetV = 51, Semnat = 52,
                     Explicatii = 53, Stopaj = 54, Cass = 64, TipPerFact = 69, CodGeneric = 72, Valoare = 74,
                     Facturat = 76, Cadru = 77, PF = 78, ValSimplu = 79, ValOptim = 80;
}

// Line positions of TMP_CONTRACTL and TMP_CONTRACT1 (one layout).
namespace lc
{
inline constexpr int CodContract1 = 0, CodContract = 1, CodObiect = 2, UMSec = 3, Cant = 4, Pret = 5, ProcDisc = 6,
                     ZileL = 7, ZileC = 8, Lansare = 9, Anexa = 10, DataStart = 11, DataStop = 12, Obs = 13,
                     GestAct = 14, LimitaCadou = 17, CantCadou = 18, CodCadou = 19, CodObiectSec = 20,
                     LimitaCadouSec = 21, DataLivr = 22, TipPret = 23, SediuLivrare = 24, TipDiscountT1 = 29,
                     CodClasa = 30, DiscTCumulat = 31, AdDim = 34, CantOptim = 35, CodCentru = 36, IndexLocal = 37,
                     TipObiect = 38, TermenFix = 42, CodUtilaj = 44, PlafonCantF = 45, TipLinie = 56, DenObiect = 57,
                     DenUM = 58, Paritate = 59, ProcTVA = 60, Valoare = 61, CodArticol = 62, DenCadou = 65, DenObiectSec = 66,
                     PU = 67, Sel = 69, Utilaj = 71;
}

// Schedule positions of TMP_CONTRACT2.
namespace sc
{
inline constexpr int CodContract2 = 0, CodContract = 1, Data = 2, DataStop = 3, Suma = 4, Dobanda = 5,
                     Asigurare = 6, CodDoc = 7, TipDoc = 8, Suspendat = 9, SediuLivrare = 10, IndexLocal = 11,
                     NrDoc = 12, DataDoc = 13, Total = 16, Facturat = 17, ValDoc = 18, FacturatT = 19,
                     SubunitDoc = 20;
}

class TContractDB : public TQlvDBModule
{
public:
    TContractDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TContractDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Contract = nullptr;
    TQlvDBDetailTable *ContractL = nullptr, *Contract1 = nullptr, *Contract0 = nullptr, *Contract2 = nullptr,
                      *ContractT = nullptr, *ContractV = nullptr, *ContractC = nullptr, *ContractC0 = nullptr,
                      *ContractX = nullptr, *ContractXX = nullptr, *ContractSedii = nullptr, *ContractRAC = nullptr,
                      *ContractExt = nullptr, *CONTRACTF = nullptr, *CONTRACTC1 = nullptr, *CONTRACTF1 = nullptr,
                      *CONTRACTEXT_INI = nullptr, *CONTRACTC1_INI = nullptr, *CONTRACTF_INI = nullptr,
                      *CONTRACTF1_INI = nullptr, *DocF = nullptr, *DocC = nullptr, *PACKING = nullptr,
                      *PACKING1 = nullptr, *JurnalDoc = nullptr, *Jurnal1Doc = nullptr, *RulajDoc = nullptr;
    TQlvDBDataViewInfo *ViewMareCCC = nullptr, *ViewMareCCA = nullptr, *ViewMareCCF = nullptr,
                       *ViewMareArenda = nullptr, *ViewMareCLA = nullptr, *ViewMic = nullptr, *ViewMicCadru = nullptr,
                       *ViewMicImport = nullptr, *ViewPreturiContrF = nullptr, *ViewContr1 = nullptr,
                       *v_contract = nullptr;
    // Every view by component name (null when the module has none of that name).
    TQlvDBDataViewInfo *View(const String &Name) const;

    // The document type served (the component tag).
    int32_t TipDocument() const { return int32_t(Tag()); }

    // ---- module state
    int32_t OldPart = 0, OldLocatie = 0;
    std::unique_ptr<TStringList> CoduriTrace2_In, CoduriTrace2_Out;
    TComponent *FrmContract = nullptr;
    bool IsRAC = false;
    int32_t ValidDiscMaxT = 0;
    String ColValDiscMaxT, ColProcDiscMaxT;
    TToolsRegL *JurnTool = nullptr;
    int32_t LastContr0Idx = 0, LastContrLIdx = 0, LastContr2Idx = 0, LastContrTIdx = 0, LastContrCIdx = 0,
            LastContrXIdx = 0, LastContrVIdx = 0, LastContrC0Idx = 0;
    int32_t TipArticol = 0, TipDoc = 0;
    int64_t CodPart = 0, CodObiect = 0;
    int64_t OldSediuL = 0;
    int64_t TipContract = 0;
    double OldValL = 0;
    TDateTime DataRef = 0;
    bool SkipCant = false;
    bool FromOportunitate = false;
    bool GraficInvalid = false;
    bool FSkipScrollContr1 = false;
    int64_t OldCodContract = 0;
    bool isArenda = false;
    TAcceleratorObj *Accelerator = nullptr;
    bool NeedExtensieContract = false;
    bool ForBCAR = false;
    TQlvDocStatus *DocStatus() const { return FDocStatus.get(); }
    TCarnetDoc *CarnetContract() const { return FCarnet.get(); }

    // ---- operations
    // Land-lease mode: the flag, or the header browsed through the land-lease view.
    bool Arenda() const;
    // Opens the edit form of a contract; with FldName "CODCONTRACT1" (any case) Cod is a line of it.
    void ShowRecord(int64_t Cod, const String &FldName);
    void SETContract1AfterOpen(TDataSet *Table);
    void DoAfterNetEdit(TDataSet *DataSet, int32_t &Counter, bool WholeTable);
    void DetAfterOpen(TDataSet *Table, const String &Suffix, const String &AmountField);
    // Header totals from the lines: Cant x Pret and CantOptim x Pret.
    void SetValSimplu();
    void SetValOptim();
    // The quantity of the delivery rows of a line, and the current line's quantity not yet on rows.
    double GetLivrari(int64_t IndexLocal);
    double GetRest();
    // Brings a change of column Ind of the current line into its delivery rows.
    void PropagaInContract1(int Ind);

    // ---- views
    void Make_Sql_Views(int32_t aTag, TQlvDBDataViewInfo *V);
    void ViewMicCadruCustomizeSqlText(TQlvDBDataViewInfo *V);
    void ViewMicImportCustomizeSqlText(TQlvDBDataViewInfo *V);
    void ViewPreturiContrFCustomizeSqlText(TQlvDBDataViewInfo *V);
    void ViewContr1CustomizeSqlText(TQlvDBDataViewInfo *V);

    // ---- record events the form also calls
    void ContractValidatePost(TObject *Sender, bool &CanPost);
    void ContractLAfterScroll(TDataSet *DataSet);
    void Contract1AfterScroll(TDataSet *DataSet);
    void ContractSediiAfterScroll(TDataSet *DataSet);

    // ---- what the module reads, each replaceable (the session's by default)
    std::function<int64_t(const String &Simbol)> Constanta;
    std::function<String(const String &Simbol)> ConstantaText;
    std::function<bool(const String &Tabela)> TabelaExista;
    std::function<void(int32_t &An, int32_t &Luna)> LunaLucru;
    std::function<int64_t()> SubunitateDoc;
    std::function<int64_t()> SubunitateSesiune;
    std::function<TDateTime()> Acum;
    // The user has dedicated partner classes.
    std::function<bool()> AreClaseDedicate;
    // A question or notice: the text, its kind (0 warning, 1 error, 2 information, 3 confirmation) and whether it
    // asks Yes/No; the answer (true: Yes or OK).
    std::function<bool(const String &Msg, const String &Caption, int32_t Tip, bool DaNu)> Mesaj;
    // The client credit check of the output documents over the header.
    std::function<bool(TDataSet *Antet, bool Modificat)> ValidareCredit;
    // The leasing posting of the open contract; decides the save.
    std::function<bool(TContractDB *Modul)> ContabilizareLeasing;
    // The document layer's consent to delete the current contract (its refusal shown there).
    std::function<bool()> PoateStergeDoc;
    // The firm's current month (closed months are before it).
    std::function<void(int32_t &An, int32_t &Luna)> LunaCurenta;

    // ---- deleting a contract and the Trace2 clean-up (NContractDBStergere)
    void ContractBeforeNetDelete(TDataSet *DataSet);
    void ContractAfterNetDelete(TDataSet *DataSet);
    void ContractAfterNetPost(TDataSet *DataSet);
    // The Trace2 ids of a stored contract's lines (none without the extension column).
    void GetCoduriTrace2(TStringList *Lista, int64_t CodContract);
    // One line deleted on the service; a failure is reported and skipped.
    void StergeLinieContractDinTrace2(const String &IDTrace2);

    // The form's harvests (land lease): their count and the current one.
    std::function<int32_t()> NrRecolte;
    std::function<int64_t()> RecoltaCurenta;

private:
    void LegaStergere();
    void ColoaneViews();
    void QlvDBModuleCreate();
    void ContractAfterOpen(TDataSet *d);
    void ContractAfterClose(TDataSet *d);
    void ContractNewRecord(TDataSet *d);
    void ContractAfterNetEdit();
    void ContractAfterNetAppend();
    void ContractBeforeNetCancel();
    void ContractLAfterOpen(TDataSet *d);
    void ContractLNewRecord(TDataSet *d);
    void ContractLBeforeDelete(TDataSet *d);
    void ContractLAfterCancel(TDataSet *d);
    void Contract1AfterOpen(TDataSet *d);
    void Contract1NewRecord(TDataSet *d);
    void Contract1BeforeDelete(TDataSet *d);
    void Contract0AfterOpen(TDataSet *d);
    void Contract2AfterOpen(TDataSet *d);
    void Contract2NewRecord(TDataSet *d);
    void ContractXAfterOpen(TDataSet *d);
    void ContractXXAfterOpen(TDataSet *d);
    void ContractXXAfterScroll(TDataSet *d);
    // The validation's steps (NContractDBValidare).
    bool ValidareContract1(bool &Abort);
    bool ValidareContract2();
    int32_t TipDepasireDiscT(TDataSet *Rand);
    void TratamentCamere();
    void StergeGoale(TDataSet *Tabel, const std::function<bool(TDataSet *)> &Gol);
    std::map<String, TQlvDBDataViewInfo *> FViews;
    std::unique_ptr<TQlvDocStatus> FDocStatus;
    std::unique_ptr<TCarnetDoc> FCarnet;
};

extern TContractDB *ContractDB;

// Registers the contract types 10, 25, 27, 34 with the document-open dispatcher.
void InregistreazaContracteDoc();

// ---- billing periods of the subscription schedule
// The number of months from the header's start to its stop date.
void ActualizeazaNrLuni(TDataSet *Header);
// The coefficient of a line's price kind over a period clipped to the line's validity (a bound of 0 is ignored).
void CoeficientZILE(TDateTime pPrimaZi, TDateTime pUltimaZi, TDateTime pC1DataStart, TDateTime pC1DataStop,
                    int32_t pTipPret, double &vCoef, int32_t &vNrZile);
// The months an invoice covers, for a period ending at DataStop of a contract or line starting at DataStart
// ("Aprilie -> Iunie 2024"); the period length is the shared module's header PerFact.
String ObsLuna(TDateTime DataStart, TDateTime DataStop);
// Regenerates the billing schedule TmpContract2 of the header TmpContract (in edit state) from the lines
// TmpContract1 for the locations TmpContractSedii; invoiced and suspended periods keep their amounts and invoices.
void GenerareGraficAbon(TDataSet *TmpContract, TDataSet *TmpContract1, TDataSet *TmpContract2,
                        TDataSet *TmpContractSedii);

// ---- lookups other documents make on a contract line (each on the main connection, no state kept)
// Whether the line exists and names a contract (CodContract set from its row, 0 when the column is empty).
bool ExistaContract(int64_t CodContract1, int64_t &CodContract);
// The contract of a line; 0 when there is no such line.
int64_t GetContractFromContract1(int64_t CodContract1);
// The line's unit price in lei at the rate of DataCurs, less the corrections its thresholds give for the quality
// indices of IndiciTbl's current row (columns 2 to 16 for parameters 1 to 15); never negative.
double GetPretContr1(int64_t CodContract1, TDateTime DataCurs, TDataSet *IndiciTbl);
// The subscription line of a partner's article in force at DataRef ("dd.mm.yyyy"), and its contract's text.
void GetInfoContrAb(int64_t CodPart, int64_t CodObiect, const String &DataRef, int64_t &CodContract1,
                    String &Contract);
// The line's quantity still open for client orders, in the article's base unit; a negative one is warned about.
double GetComandatContr1(int64_t CodContract1, const String &DenObiect, const String &DenUM);
// Whether the current row of a line table is in force in the working month (months only); land lease says why not.
bool IntervalValid(TDataSet *Contr1);
// The warning of the lookups (text, 0 warning / 1 error); the message dialog when unset.
extern std::function<void(const String &Msg, int32_t Tip)> ContractCautariMesaj;
