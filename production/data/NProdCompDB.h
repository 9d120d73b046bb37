#pragma once
// Recipes of compound articles: the recipe data module (its header and line tables, the defaults of new lines,
// line numbering, lot totals, unit values, the schedule of the operations and the save checks), and what the
// document side asks of recipes: the generic object of an article, a project's recipe and its summary recipe.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TKConst;
class TQlvDBSQLTable;
class TQlvDBDataConnection;
class TStrings;
class TQlvSQLConnection;

namespace NProdCompDB
{
// The generic object (the one without attributes) of the object's article; 0 when none.
int64_t GetCodObiectGeneric(int64_t CodObiect);
// The recipe generated for a production project (the recipe that names the project), 0 when none.
int64_t GetRetetaCorespondenta(int64_t CodProiect);
// Generates or refreshes the project's summary recipe; its key, 0 when none was made.
int64_t GenAndUpdateRetetaCentralizatoare(int64_t CodProiect);
// The recipe and the projects built on it deleted on the server.
void StergeRetetaSiProiect(int64_t CodProdComp);
// The operations' values of the recipes of a tariff (0: all) refreshed for the period ("DD.MM.YYYY" texts).
void UpdateValManDinTarif(int64_t aCodTarif1, int32_t TipFiltru, const String &sDataStart, const String &sDataStop);
// The measurement sheet of recipe CodProdComp copied over the sheets of the recipes chosen in TMP_PRODCOMP_MAN.
void PropagaFisa(int64_t CodProdComp);
// The estimated prices written to recipe CodProdComp; the number of zero prices found.
int64_t ActualizeazaPret(int64_t CodProdComp);
// The estimation's reference prices into the recipes, and its preset prices into the article catalogue.
void UpdateDateRete();
void UpdateNArtObj1AnteC();
// Column Coloana ("PRETREFERINTA", "COST", ...) of the catalogue's working-month row of object CodObiect.
void UpdateNArtObj1Double(int64_t CodObiect, const String &Coloana, double Valoare);
// The material line flagged as having equivalents (and the one the equivalents' view shows).
void SetMatEchivalat(int64_t aCodMat);
// The recipe's reference price, stored by the server and answered (four decimals).
double CalcAndGetPretRef(int64_t CodProdComp);
// A recipe's quantity, its quantity in the first unit and its price; left as they are unless exactly one recipe
// row exists.
void GetCantPretReteta(int64_t CodReteta, double &Cant, double &CantUM1, double &Pret, TDateTime DataRef,
                       TQlvSQLConnection *Connection);
// Replaces the production-material rows of the order line current in Comanda1 with its recipe scaled to the line:
// the product (TIP 0), the materials (TIP 1) and the results (TIP 2), quantities from the recipe's lot to the
// accepted quantity; the line's price follows the recipe as PretCmdInt says (1 ask when lower, 2 always). aMDS
// answers the batch multiple of the materials' optimal consumption, which every quantity of the line took. With
// NoSemif only materials of kind 3 and above. Dimensions and specific units are copied, not derived.
void GetRecordsProdMat1(TDataSet *ProdMat, TDataSet *Comanda1, int &aMDS, int64_t CodReteta, double CantReteta,
                        double CantUM1Reteta, double PretReteta, TDateTime DataRef, bool NoSemif,
                        TQlvSQLConnection *Connection, TKConst *KConst = nullptr);
// The same rows for the order form, the line's price first set by PretCmdInt (1 ask when the recipe's is above the
// client line's PretCmdCli, 2 the recipe's, 4 and 5 the client line's price, else the article's reference price of
// the month at the production bank's rate, else the recipe's).
void GetRecordsProdMat(TDataSet *ProdMat, TDataSet *Comanda1, int &aMDS, int64_t CodReteta, double CantReteta,
                       double CantUM1Reteta, double PretReteta, TDateTime DataRef, double PretCmdCli);
// Replaces the production-labour rows of the order line with its recipe's operations for the batch multiple, and,
// with a deadline, schedules them backwards from it by the work places' hours per day (the section's shifts when a
// work place keeps none).
// The same for the order form: executions and unit time follow the pieces processed at once (CoefBPS), with the
// operation's, work place's and difficulty's names.
void GetRecordsProdMan(TDataSet *ProdMan, TDataSet *Comanda1, int64_t CodReteta, double CantReteta, double PretReteta,
                       int64_t Sectie, int unTermen, int aMDS);
void GetRecordsProdMan1(TDataSet *ProdMan, TDataSet *Comanda1, int64_t CodReteta, double CantReteta,
                        double PretReteta, int64_t Sectie, int unTermen, int aMDS, TQlvSQLConnection *Connection);
// The recipe's information record at a reference date ("DD.MM.YYYY"): every header column, the main unit CODUM1,
// TotalMan (the operations' values) and ValMan (the components' labour plus the operations' tariffs of the month),
// both in lei. InfoReteta is created here and owned by the caller even when the answer is false (no such recipe).
bool GetInfoReteta(int64_t CodReteta, TQlvDBSQLTable *&InfoReteta, const String &sDataRef);
// The three component queries of a recipe, for callers that scale on their own: materials and residues with their
// articles' units, relation and parities and the recipe's lot (CANTTOT), and operation rows with the work place's
// largest daily hours, from the last operation to the first. The caller owns all three.
void AduComponenteReteta(int64_t CodReteta, std::unique_ptr<TQlvDBSQLTable> &Materiale,
                         std::unique_ptr<TQlvDBSQLTable> &Reziduuri, std::unique_ptr<TQlvDBSQLTable> &Operatii);
// A material line of the recipe for the object with exactly that quantity whose code is not yet in CodList; 0 when
// none.
int64_t GetCodProdMat(int64_t CodObiect, int64_t CodReteta, double Cant, const TStrings &CodList);
// The object has a usable recipe; the recipe is generic; the recipe's first section (0 when none).
bool ExistaRetete(int64_t CodObiect);
// The object's equivalence group (0 when none) with its parity (1 when none) and whether it is the generic member.
int64_t GetGrupaEchiv(int64_t CodObiect, double &Paritate, bool &EsteGeneric);
// The recipe view behind the data connection narrowed to the object (by its article with aPeArticole, hidden
// recipes too with SiAscunse) and opened again.
void FiltreazaRetete(TQlvDBDataConnection *DCProdComp, int64_t aCodObiect, bool aPeArticole, bool SiAscunse);
bool IsRetetaGenerica(int64_t CodReteta);
// The object's reference price of the working month (the constants' monthly object cache); 0 for an unknown object.
double GetPretReferinta(int64_t CodObiect);
int64_t GetSectieReteta(int64_t CodProdComp);
// The newest (by DATA) default, respectively generic, operated and not cancelled recipe of the product and type
// other than Exclus; 0 when none.
int64_t GetRetetaImplicita(int64_t CodObiect, int32_t TipReteta, int64_t Exclus);
int64_t GetRetetaGenerica(int64_t CodObiect, int32_t TipReteta, int64_t Exclus);
} // namespace NProdCompDB


// ---- the recipe chooser of an order line
#include <functional>
class TControl;
class TQlvDBDataConnection;
namespace NProdCompDB
{
// Picks one of the recipes listed in Retete (CODPRODCOMP first) into Ales; false when cancelled. Unset: a pick list
// under the control.
using TAlegeReteta = std::function<bool(TDataSet *Retete, int64_t &Ales)>;
// The recipe of the order line current in Comand1 (its article and CantAcceptat) among the recipe view's rows
// (DCProdComp's, else the module's own ViewMicNefiltrat list; codes 0 and 1 are its reserved rows): refused with
// "Cantitate acceptata zero ..." when nothing is accepted; a line taken over (DinPreluari) from a client-order line
// whose project root has a recipe keeps its incoming recipe; with Unica the single recipe (three rows) or the
// default one is taken without asking; otherwise the user picks (Alege when set, else the view's search). The
// deadline follows "TermenCalcCmdInt"; the line's materials and labour are filled from the recipe, the materials
// linked to the labour rows that consume them, then the client project's equivalents put in place or the
// equivalents form opened ("Reteta incoerenta" and code 0 when it refuses). True with the code, type and
// indirect-cost factor.
bool SelectReteta(TDataSet *CmdProdMat, TDataSet *CmdProdMan, TDataSet *Comand1, TQlvDBDataConnection *DCProdComp,
                  TControl *aCtrl, int64_t &CodReteta, int32_t &TipReteta, double &CoefInd, TDateTime DataRef,
                  int64_t Sectie, bool Unica, int64_t CodCmdCli1, bool DinPreluari, int64_t Moneda,
                  const TAlegeReteta &Alege = {});
// What the equivalents form of a recipe's components for one order line is opened with.
struct TCompEchivCerere
{
    bool EditMode = true;
    int64_t CodReteta = 0, CodComanda1 = 0, CodObiect = 0;
    double CantAcceptat = 0;
    TDataSet *CompEch = nullptr, *Manopera = nullptr;
    TQlvDBDataConnection *aDCProdComp = nullptr;
    bool StartEchivalente = true;
    TDateTime Termen = 0;
};
// The equivalents form, modal; true when it found the recipe inconsistent.
extern std::function<bool(const TCompEchivCerere &)> ArataCompEchiv;
// The client order line's chosen equivalents put in place of the current order line's production materials.
void GetRecordsNodEchiv(TDataSet *ProdMat, TDataSet *Comand1DataSet, int64_t CodCmdCli1);
// The rows of a query offered in a pick list under the control; the first column of the chosen row, false when none.
bool AlegeDinLista(TDataSet *Randuri, const String &Titlu, TControl *aCtrl, int64_t &Ales);

// ---- a recipe's materials imported from a spreadsheet (NProdCompDBImport.cpp)
// A new recipe of CodObiect, in currency CodMoneda, with one section CodGest, from a spreadsheet chosen by the user
// and laid out by "ImportXLS.ini"; the saved recipe's code, 0 when nothing was saved.
int64_t ImportMatXLS(int64_t CodObiect, int64_t CodMoneda, int64_t CodGest, TDateTime DataRef);
// The same from a named file; the unidentified identifiers go to Neidentificate (they are shown by ImportMatXLS).
int64_t ImportMatXLSDinFisier(const String &Fisier, int64_t CodObiect, int64_t CodMoneda, int64_t CodGest,
                              TDateTime DataRef, TStrings &Neidentificate);
// The text of a converted sheet row's cell in column Coloana (0: the sheet's first used column); empty beyond it.
String CelulaXLS(TDataSet *Rand, int Coloana);
// A spreadsheet number, "." read as the decimal separator; empty is 0, other text raises the conversion error.
double NumarXLS(const String &Text);
} // namespace NProdCompDB

// ---- the recipe data module
#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <map>
#include <memory>

class TComponent;
class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDocStatus;
class TMemTable;
class TField;

// Recipe types and line kinds.
namespace tipreteta
{
inline constexpr int32_t Agregare = 1, Dezagregare = 2;
}
namespace decalaj
{
inline constexpr int32_t DupaPrecedenta = 1, OdataCuPrecedenta = 2, SeTerminaCuPrecedenta = 3, PrimaDinReteta = 4;
}

class TProdCompDB : public TQlvDBModule
{
public:
    TProdCompDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TProdCompDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    static constexpr int32_t TipDoc = 504;

    TQlvDBMasterTable *ProdComp = nullptr;
    TQlvDBDetailTable *ProdMat = nullptr, *ProdRez = nullptr, *ProdMan = nullptr, *ProdGest = nullptr,
                      *ProdSDV = nullptr, *ProdMas = nullptr, *ProdMatEchiv = nullptr, *Proiecte = nullptr,
                      *ProdNorme = nullptr, *NormeMat = nullptr, *PRODCOMPEXT = nullptr;

    // ---- state
    int64_t FCodObiect = 0, FCodObiectGeneric = 0;
    bool Filtrat = false, PeArticole = false, DoarProduse = false, SiAscunse = false;
    bool SkipChange = false;
    int32_t LastIndexLocal = 0;
    int64_t Sectia = 0;
    int32_t flgAddDelNormeMat = 0;
    bool flgMatDinMan = false;
    int64_t CodMat = 0;
    String sNecesar;
    int64_t CodProdComp = 0;
    int32_t TipReteta = 0;
    bool DinMaketa = false;
    int64_t FCodFisaSup = 0, FCodArticol = 0;
    bool InhibaListare = false;
    // exists exactly while ProdComp is open
    TQlvDocStatus *DocStatus() const { return FDocStatus.get(); }

    // ---- views (their SQL written anew at every opening from the filter fields above)
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicAll = nullptr, *ViewMicNefiltrat = nullptr,
                       *ViewMicInvizibile = nullptr, *ViewObiecteEchivalenteR = nullptr, *ViewMicNorme = nullptr,
                       *ViewMicRetete = nullptr, *V_LISTA_PRODCOMP = nullptr, *ViewMicArtRest = nullptr,
                       *ViewMicArtIntrRest = nullptr, *ViewMicEchiv = nullptr, *ViewObiecteEchivalente = nullptr,
                       *ViewObiecteEchivalenteC = nullptr;
    TQlvDBDataViewInfo *View(const String &Name) const;
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    // The text of a recipe view by its name, before the list and by-key wrapping.
    String SqlView(const String &Nume);
    String SqlEchivalenteR() const;
    String SqlNorme() const;
    String SqlRetete() const;
    // The information handler of the equivalents' views: the stock of the row's object at RefDate in the rich-text
    // box; nothing for a dataset without CodObiect.
    void ShowStocInfo(TDataSet *DataSet, TComponent *InfoText, TDateTime RefDate, bool DetaliatStoc,
                      bool DetaliatRezervari, bool DetaliuPrevizionat, bool AlteSubunitati, int DoarGestiunea,
                      int DoarContul);
    // The ordered recipes: the open internal orders' lines of the current management unit with recipe rest left
    // (or already linked to the output); for internal production, those dated up to the document's date whose
    // products are not all received (or already linked to the input).
    static String SqlArtRest();
    static String SqlArtIntrRest();
    // The equivalents of the material line the session named with SET_MAT_ECHIVALAT, by priority.
    static String SqlEchiv();

    // ---- numbering (the greatest line number over the table's rows; 0 for none)
    int32_t GetIdxMat();
    int32_t GetIdxRez();
    int32_t GetIdxSDV();
    int32_t GetIdxNorme();
    int32_t GetIdxPG();
    int32_t GetIdxNormeM();
    int32_t GetIdxMas();
    int32_t GetIdxMan();
    // The greatest material line number stored for the current recipe.
    int32_t GetLastIndexLocal();
    // 1 + the column's value in the last row of the table's clone (1 when empty).
    int32_t MaxIndexLocal(TQlvDBDetailTable *Tbl, const String &IndName);
    // The next tool number of the current operation; the clone of ProdSDV stays filtered on the operation.
    int32_t MaxIndexLocalSDV();
    void RefacereIdxMat();
    void EmptyTemps();
    void ActualizeazaBCS();
    // ---- lot totals
    void SetTotalMat();
    void SetTotalRez();
    void SetTotalMan();
    void SetTotalProd();
    void ProdCompAfterNetAppend();
    void ProdCompAfterNetEdit();

    // ---- unit values and schedule
    double AduValoareMateriale();
    double AduValoareManopera();
    double AduValoareRegie(double &ValRegieMan);
    void ActualizareValoriRef();
    void CheckUpdateDecalaje();
    void RecalculGant();
    // The pieces an operation's unit time is given for, as a whole divisor: its whole part, at least 1.
    static int64_t DivizorBPS(double BPS);

    // ---- supply norms following the material lines (NProdCompDBNorme.cpp); flgAddDelNormeMat: 0 none, 1 the
    // implicit norms, 2 all
    void AdaugaInNormeMat();
    void TryToUpdateNormeMat(int64_t aCodMat, int32_t Implicita);
    void StergeMatDinNorme(int64_t aCodObiect, int32_t Implicita);
    void ProdMatBeforeDelete(TDataSet *DataSet);
    void ProdNormeNewRecord(TDataSet *DataSet);
    void NormeMatNewRecord(TDataSet *DataSet);
    // binds the handlers above to the tables
    void LeagaNorme();

    // ---- save checks and deletion
    void ProdCompValidatePost(TObject *Sender, bool &CanPost);
    bool TryToUpdateImplicit(int64_t aCodProdComp, int32_t Implicit);
    bool TryToUpdateGeneric(int64_t aCodProdComp, int32_t Generic);
    void ProdCompBeforeNetDelete(TDataSet *DataSet);
    bool MatOK();
    bool RezOK();
    bool ManOK();
    bool GestOK();
    bool EchivOK();
    bool NormeOK();
    bool ConsumOK();
    bool ProdusCantModificat();
    bool LotOptimModificat(bool &PotModificaLotOptim);
    bool TestExistSemifGenerice();
    bool NuExistaGenerica(int64_t aCodObiect);
    bool NuExistaImplicita(int64_t aCodObiect);

    // ---- what the module reads, each replaceable (the session's by default)
    // A firm constant by symbol, read without a message when missing (0 then).
    std::function<int64_t(const String &Simbol)> Constanta;
    // Lei per unit of the currency at the production bank, today.
    std::function<double(int64_t CodMoneda)> Curs;
    // A message: Tip 0 error, 1 warning, 2 question Yes/No (answers mrYes or mrNo), 3 information.
    std::function<int32_t(const String &Msg, int32_t Tip, const String &Caption)> Mesaj;
    // The marker file of the program folder is there.
    std::function<bool(const String &Fisier)> FlagOk;
    // The newest other default (generic) operated, not cancelled recipe of the product and type; 0 when none.
    std::function<int64_t(int64_t CodObiect, int32_t TipReteta, int64_t Exclus)> RetetaImplicita, RetetaGenerica;

private:
    void ProdCompNewRecord(TDataSet *d);
    void ProdCompAfterOpen(TDataSet *d);
    void ProdCompAfterClose(TDataSet *d);
    void ProdManNewRecord(TDataSet *d);
    void ProdGestBeforeDelete(TDataSet *d);
    void ProdManBeforeDelete(TDataSet *d);
    void DetaliuAfterOpen(TDataSet *d);
    int32_t MaxIdx(TQlvDBDetailTable *Tbl, const char *Camp);
    void StergeDin(TQlvDBDetailTable *Tbl, const char *Camp, int64_t Valoare);
    void ScrieAntet(const char *Camp, double Valoare);
    int64_t CodReteta() const;
    int64_t Numar(const String &Sql);
    std::unique_ptr<TQlvDocStatus> FDocStatus;
    void CreeazaViews();
    String RegulaSectie();
    String RegulaInactive();
    std::map<String, TQlvDBDataViewInfo *> FViews;

public:
    // The documents that keep the recipe's projects from changing, as the last check found them.
    std::unique_ptr<TQlvDBSQLTable> CmdDocs;
};

extern TProdCompDB *ProdCompDB;
