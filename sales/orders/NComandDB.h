#pragma once
// The orders data module: one module behind every order family (the document type in Tag), the header with its
// lines and everything hanging off them, the views through which orders are opened, and the defaults of a new order
// and of a new line.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include "platform/rtl/Classes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TCarnetDoc;
class TQlvDocStatus;
class TQlvDBSQLTable;
class TDiscountObj;
class TCanvas;
class TDataSource;
class TAcceleratorObj;

// The order families by document type.
namespace tipcmd
{
inline constexpr int32_t Furnizor = 8, Client = 18, Gestiune = 43, Subunitate = 44, Interna = 53, Custodie = 57,
                         DispSubunit = 60, Tip65 = 65, Tip66 = 66, Tip88 = 88, Service = 92, Rezervare = 94;
}

// Disposition kinds of a client order (header position 36).
namespace displivr
{
inline constexpr int32_t Niciuna = 0, Livrare = 1, Productie = 2, Incarcare = 4;
}

class TComandDB : public TQlvDBModule
{
public:
    TComandDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TComandDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *ComandTable = nullptr;
    TQlvDBDetailTable *Comand1 = nullptr, *COMAND1_INITIAL = nullptr, *Comand2 = nullptr, *Comand3 = nullptr,
                      *Comand4 = nullptr, *LivrTot = nullptr, *Livr1 = nullptr, *Livr1Initial = nullptr,
                      *Livr = nullptr, *CmdProdMat = nullptr, *CmdLink = nullptr, *ComandC = nullptr,
                      *ComandC1 = nullptr, *ComandL = nullptr, *COMANDL1 = nullptr, *ComandI1 = nullptr,
                      *ComandRAC1 = nullptr, *NParcCom = nullptr, *RAC_REZ = nullptr, *CmdProdMan = nullptr,
                      *NodEchiv = nullptr, *LivrTotMat = nullptr, *Livr1Mat = nullptr, *PACKING = nullptr,
                      *CMDAprobari = nullptr;
    // Every detail table by component name.
    TQlvDBDetailTable *Detaliu(const String &Name) const;
    // Every view by component name (null when the module has none of that name).
    TQlvDBDataViewInfo *View(const String &Name) const;

    TQlvDBDataViewInfo *V_LISTA_COMANDA = nullptr, *V_CMD_EDIT_ONE_RECORD = nullptr,
                       *V_CMDMEN_EDIT_ONE_RECORD = nullptr;

    // The family being shown (the component tag).
    int32_t Familie() const { return int32_t(Tag()); }

    // ---- module state
    bool KConstBlind = false;
    bool NeedExtensieComandC = false, NeedExtensieComandL = false, NeedExtensieComandC1 = false,
         NeedExtensieComandL1 = false, NeedExtensieComandRAC1 = false, NeedExtensieComandI1 = false;
    bool isExtNArtObj = false;
    bool isComandaReparatii = false, isDispozitieProductie = false, isDispozitieIncarcare = false,
         isDispozitieLivrare = false;
    bool FromNewRecord = false, ValidMonedaCmd = false, PersoanaFizica = false;
    int32_t LastCmd1IndexLocal = 0;
    int64_t CodPartIn = 0;
    int32_t GestLivrareImplicita = 0;
    TDateTime LastDate = 0;
    // 1: the credit check counts client-order values (copied by the order window from the firm constant)
    int32_t LimitaCredCMD2 = 0;
    // the production line whose consumed materials ViewMicSerCons lists
    int64_t MainCodComanda1 = 0;
    // the delegate kind of the working month and whether it is asked
    int32_t TipDelegat = 0;
    bool CereTipDelegat = false;
    // 1 while a new order is being saved; the supplier XML export runs; the window saves extension values
    int32_t Operation = 0;
    bool FromExportXML = false, FromSalvareExtensii = false;
    // what the treasury picks an order for
    int64_t CodMoneda = 0, CodPartTrezor = 0, CodTrezor1 = 0;
    int32_t TipCmdForTrezor = 0;
    // bounds of the internal-order line lookups, set by their callers
    TDateTime DataLimita = 0;
    int64_t DoarGestiunea = 0, DoarFormatia = 0, DoarCentrul = 0, DoarSchimbul = 0;
    // carried for the windows and the checks of the save
    String ClasaMasina;
    int32_t CateMasini = 0;
    bool PUGenerat = false, KConstAtentionareCantFractionar = false;
    int64_t CodRezervare = 0;
    double ValDoc = 0, TVADoc = 0, ValDiscLinie = 0, ValoareInitiala = 0;
    int64_t GestMonetar = 0, ContIntermediar = 0, CodIesGen = 0, CodNP = 0;
    // the firm plans its orders in the planning variant: the order window freezes all but terms and accepted quantities
    bool ComPlanifVendrik = false;
    // the order window's keyboard accelerator (made and freed by the window)
    TAcceleratorObj *Accelerator = nullptr;
    bool isAngajament = false, DinPlanificare = false, FromOportunitate = false, FromTask = false,
         GenFactFromTask = false, Totalizare = false, InhibaListare = false, FromMonetare = false, ForceArhiva = false;
    // the order window, the car-service window and the rental window bound to the module (not owned)
    TComponent *EditForm = nullptr, *EditFormSA = nullptr, *EditFormRAC = nullptr;
    // the client order was opened for automatic printing
    bool AutoPrint = false;
    // the order window's guard against its own field events while the module changes a line
    bool *ReentryGuard = nullptr;
    // the discount engine of the window bound to the module (none without a window)
    std::function<TDiscountObj *()> DiscountFereastra;
    // Field descriptions of the extension tables and their predefined values.
    std::unique_ptr<TQlvDBSQLTable> InfoComandC, InfoComandL, InfoComandC1, InfoComandL1, InfoComandRAC1,
        InfoComandC_Predef, InfoComandL_Predef, InfoComandC1_Predef, InfoComandL1_Predef;

    // Sub-kinds of the order being edited.
    bool DispozitieLivrare() const;
    bool DispozitieProductie() const;
    bool DispozitieIncarcare() const;
    bool ComandaReparatii() const;
    // The module only closes orders (a closing view is current).
    bool DoarInchidere() const;
    bool isComandaDelaSubunitati() const;

    // The quantity of a saved line settled by operated, not cancelled documents of the family that settles the
    // module's type; 0 for a line not saved and for a type no family settles.
    double CantitateStinsa(int64_t CodComanda1);
    // On client orders, the quantity of the line passed on to operated, not cancelled orders to subunits.
    double CantitateStinsaPeSub(int64_t CodComanda1);

    // Lines of the current order already taken onto outputs or other orders (never for a user with "CCSTINSE").
    bool ExistaDescarcariDinComanda();
    // The current order was made from a need document.
    bool ComandaDinNecesar();

    // ---- computations on the current order
    // The value with VAT of the current client order for the credit check (0 unless LimitaCredCMD2 is 1).
    double GetValoareComanda();
    // The guarantee of the current rental reservation into its reservation record.
    void CalcGarantieRezervare();
    // Every line gets the name the order's partner uses for its article.
    void ActualizeazaDenLaPart();

    // ---- launches and production lines
    // No line of the order current in the browse view is launched (or, for supplier and internal orders, planned).
    bool TestLansari();
    // A line of the order being edited is on the weekly programme.
    bool ExistaPlanificari();
    // Keeps what was already produced of the current line and rescales its structure to the new quantity.
    void CheckModifLansat(double CantVechi, double ParitateDoc, double CantNou);
    // the standard system beep (replaceable)
    std::function<void()> Semnal;
    void FiltreazaCmdProdMat();
    void FiltreazaCmdProdMan();
    void FiltreazaNodEchiv();

    // ---- display
    // Opens the order behind a code (a line's code when FldName names a line).
    void ShowRecord(int64_t Cod, const String &FldName) override;
    // The user picks the colours of the order views (CuloriViewProd: of the internal-order views).
    void CuloriView(TObject *Sender);
    void CuloriViewProd(TObject *Sender);
    void ViewMareCBeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    // The extension columns offered to a browse grid's column configuration.
    void AddColConfigComandC(TObject *Sender);
    void AddColConfigComandF(TObject *Sender);
    void AddColConfigComandG(TObject *Sender);
    void AddColConfigComandI(TObject *Sender);
    // the colour dialog (the framework's by default)
    std::function<int32_t(int32_t Culoare, const String &Titlu)> AlegeCuloare;

    // ---- browse views: the row source of a family's browse view, written anew at every open, refresh and filter
    void ViewMareCCustomizeSqlText(TObject *Sender);
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    // The join of a family's extension table and its lookup columns; empty when the table does not exist.
    String JoinCfgCmdC();
    String JoinCfgCmdF();
    String JoinCfgCmdG();
    String JoinCfgCmdI();
    // "(" + the test that management unit G is one of the user's dedicated units + " = 1)".
    static String Rac_GestOk(const String &G);
    // Row colours of the browse grids (Sender: the grid drawing, or the view's dataset): cancelled or closed, then the
    // state's kind.
    static void ViewMareSADrawACell(TObject *Sender, TCanvas *Canvas);
    static void ViewMareProdCompDrawACell(TObject *Sender, TCanvas *Canvas);
    static void ViewMareRACDrawACell(TObject *Sender, TCanvas *Canvas);
    // ---- closing and lookup views: row sources written from the working month, the session's subunit and the
    // bounds the callers set (DataLimita, DoarGestiunea ..., MainCodComanda1, the treasury's fields)
    void V_INCHIDERE_CCCustomizeSqlText(TObject *Sender);
    void V_INCHIDERE_CFCustomizeSqlText(TObject *Sender);
    void V_INCHIDERE_CGCustomizeSqlText(TObject *Sender);
    void V_INCHIDERE_CIntCustomizeSqlText(TObject *Sender);
    void Make_SqlInchid_Views(TQlvDBDataViewInfo *View);
    void ViewMicCliLansCustomizeSqlText(TObject *Sender);
    void ViewMicCliLansBeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    void ViewMicProdCompCustomizeSqlText(TObject *Sender);
    void ViewMicProdManCustomizeSqlText(TObject *Sender);
    void ViewMicCIActiveCustomizeSqlText(TObject *Sender);
    void ViewMicCCTrezorCustomizeSqlText(TObject *Sender);
    void ViewMicSerConsCustomizeSqlText(TObject *Sender);
    void V_CmdF_AsocCustomizeSqlText(TObject *Sender);
    void V_Import_From_DocCustomizeSqlText(TObject *Sender);
    // ---- search-form events of the browse views
    static void ViewMareCAfterFilterApplied(TDataSet *DataSet);
    static void ViewMareCmdGestAfterShowSearch(TObject *Sender, TDataSet *DataSet);
    void ViewMareFAfterShowSearch(TObject *Sender, TDataSet *DataSet);
    void ViewMareCCustomizeSearchGridProps(TComponent *Grid, TDataSet *DataSet);
    // The courier states of the order under the cursor of the header's current view.
    void GetStadiuAWB(TObject *Sender);
    // shows the courier states of a document (the framework's by default)
    std::function<void(int64_t CodDoc, int32_t TipDoc)> AfiseazaAWB;
    // a firm constant as text (empty when not set)
    std::function<String(const String &Simbol)> ConstantaText;
    // the agent of the session's user; the server knows the table by that name
    std::function<int64_t()> AgentUtilizator;
    std::function<bool(const String &Tabela)> TabelaExista;
    // the session has dedicated classes in that working table (TMP_CLASEADEDICATE or TMP_CLASEPDEDICATE)
    std::function<bool(const String &Tabela)> AreClaseDedicate;
    // sets the list separator of the server session's aggregates
    std::function<void(const String &Car)> SeparatorListe;

    // The number book's template type and index for a family and sub-kind.
    static int32_t TipCarnet(int32_t Familie, int32_t Dispozitie, int32_t &IndexMacheta);

    // Columns of the extension tables (from the third on), with the lookup kind and definition of each.
    TStringList Coloane_ComandaExt, Coloane_ComandaExtL, Coloane_ComandaExtC, TipColoane_ComandaExtC,
        LookUpColoane_ComandaExtC, Coloane_ComandaExtF, TipColoane_ComandaExtF, LookUpColoane_ComandaExtF,
        Coloane_ComandaExtG, TipColoane_ComandaExtG, LookUpColoane_ComandaExtG;
    // Select-list fragments of the extension columns, spliced into the browse views (empty without columns).
    String Lista_Coloane_ComandaExt() const;
    String Lista_Coloane_ComandaExtC() const;
    String Lista_Coloane_ComandaExtF() const;
    String Lista_Coloane_ComandaExtG() const;
    // The field-description query of an extension table (only its mandatory fields when asked).
    static String SqlInfoExtensie(const String &Tabela, bool DoarObligatorii);
    // Reads the firm's extension configuration, the extension tables' columns and the grid colours.
    void CitesteStructuri();

    // ---- what the defaults read, each replaceable (the session's by default)
    // a firm constant as an integer (0 when not set)
    std::function<int64_t(const String &Simbol)> Constanta;
    // the user holds the right of that function code
    std::function<bool(const String &Cod)> Drept;
    // the program's current date and the system date/time
    std::function<TDateTime()> DataCurenta, Acum;
    // the session's document subunit
    std::function<int64_t()> SubunitateDoc;
    // the next value of a server sequence
    std::function<int64_t(const String &Secventa)> NextSeq;
    // the first accessible management unit of a subunit (0 when none) and whether a unit is dedicated
    std::function<int64_t(int64_t CodSubunit)> PrimaGestiuneAccesibila;
    std::function<bool(int64_t CodGest)> GestDedicata;
    std::function<int64_t(int64_t CodSubunit)> GestMasterSubunit;
    // the working year and month
    std::function<void(int32_t &An, int32_t &Luna)> LunaLucru;

    void ComandTableNewRecord(TDataSet *DataSet);
    void Comand1NewRecord(TDataSet *DataSet);
    void Comand1AfterInsert(TDataSet *DataSet);
    void Comand1AfterDelete(TDataSet *DataSet);
    void Comand1AfterOpen(TDataSet *DataSet);
    void LivrTotNewRecord(TDataSet *DataSet);
    void LivrTotMatNewRecord(TDataSet *DataSet);
    void Livr1MatNewRecord(TDataSet *DataSet);
    void Comand2NewRecord(TDataSet *DataSet);
    void Comand2BeforeDelete(TDataSet *DataSet);
    void Comand3NewRecord(TDataSet *DataSet);
    void ComandTableAfterOpen(TDataSet *DataSet);
    void ComandTableAfterClose(TDataSet *DataSet);
    // A cancelled order gives its number back to the book and resets the server's starting number.
    void ComandTableBeforeNetCancel(TObject *Sender);
    // The starting number and book of the order being edited, kept by the server.
    void SetNrDocInitial(double NrDoc, int64_t CarnetDoc);
    // Cascades before a row goes: a planned delivery's batches (each giving back its stock lock), a production
    // row's planned deliveries, a car-service level-3 row's production rows, level-4 rows and line.
    void LivrTotBeforeDelete(TDataSet *DataSet);
    void Livr1BeforeDelete(TDataSet *DataSet);
    void CmdProdMatBeforeDelete(TDataSet *DataSet);
    void Comand3BeforeDelete(TDataSet *DataSet);
    // gives back a stock lock (the window's by default): the batch row's, else that quantity of the position
    std::function<void(int64_t CodNirStoc, int64_t CodNirSer, double Cant, int64_t CodLivr1)> ElibereazaStoc;

    // ---- around saving: the header's net operations, approval steps, exports, mail
    void ComandTableBeforeNetAppend(TObject *Sender);
    void ComandTableBeforeNetEdit(TObject *Sender);
    void ComandTableBeforeNetPost(TObject *Sender);
    void ComandTableAfterNetPost(TObject *Sender);
    // Rebuilds the approval steps from the lines; aborts with a message when the lines do not allow it.
    void CheckNrAprobari();
    // Every approval step is approved (also when there are none or the table is closed).
    bool CompletAprobat();
    // The supplier-order XML export, offered after a save.
    void CheckExportVararoz();
    void ExportaLaTerminale();
    // The mail window about the current line, modal.
    void TrimiteMail();
    // The mark of the current line: "Trimis" once a mail about it was recorded, else "-".
    void RefreshInfoMail();
    // The line pass of the save validation: checks every line, sums ValDoc, TVADoc and ValDiscLinie; refusals
    // abort silently after their message, some clearing CanPost first.
    void ValidareComand1(bool &CanPost);
    // Whether the minimum-price check runs for a line (Scutit: the line's position 49).
    static bool ConditieVerificarePretMinim(int64_t BlocajPretMinim, int64_t BlocajPretMinimUtil, int64_t Scutit);
    // Drops unresolved planned deliveries, makes each line's reserved quantity what its batches hold and, with
    // InclusivAcceptat, its accepted quantity too.
    void EchilibreazaRezervari(bool InclusivAcceptat);
    // The individual client has open rent-a-car reservations on orders other than CodComanda.
    bool ExistaRezervariActiveRAC(int64_t CodComanda, int64_t CodPart, bool Mesaj);
    // ---- stock checks of the save
    // No stock position is reserved or delivered beyond what it received (other documents, other users' locks and
    // this order's change counted); client orders also count the cash-register sales not taken over
    // ("StocNegativEmul" 2 asks, 3 refuses), internal orders their materials against the rests.
    bool ValidareLivrariDinStocNegativ();
    // Writes each line's reserved quantity and rest; false, after the warning, at the first stock line of the order
    // whose planned delivery is missing or not operated in stock.
    bool CheckRezervareStoc();
    // Whether a delivery disposition gets the reservation check ("DispLivrRezerv").
    bool ConditieCheckRezervari();
    // The current line's reserved quantity differs from its batches and the user declined the balancing (true);
    // on Yes the reservations are balanced once per save.
    bool NeconcordantaRezervari();
    // " Seria <serial>" of a serial line of a receipt; empty for 0 or an unknown one.
    String InfoSerie(int64_t CodNirSer);
    // the quantities of one stock position and serial in the stock check
    struct PozitieStoc;
    // set once NeconcordantaRezervari balanced the reservations of this save
    bool RezervariEchilibrate = false;
    // the article the last check of the save was about (messages of later checks quote it)
    String NumeArticolCurent;

    // ---- markup, forecast and mass checks of the line pass
    // The current line's markup (or margin) against its article's minimum, from the purchase prices its planned
    // deliveries hold; below it shows the error and, with "AdaosRezCmd" 1, needs a privileged person's unlock.
    void CheckDepasireAdaos(double PretV, bool &CanPost);
    // The forecast's management units into TMP_PRELAUTOMAT_CODGEST, each write committed on its own.
    void PuneGestiuniInTemporar(const std::vector<int64_t> &Gestiuni);
    // The codes of a blank-separated list ("12 x 14" gives 12, 0, 14).
    static std::vector<int64_t> GestiuniPrevizionate(const String &Lista);
    // What other operated, open client orders of the subunit still expect of the article.
    double GetComandate(int64_t CodObiect);
    // The article's rest in the forecast's management units.
    double GetStocTotal(int64_t CodObiect);
    // Per article (in first-seen order) this order's base quantity against the stock less what others expect;
    // aborts at the first article short of stock.
    void CheckDepasireStocPrevizionat(const std::vector<std::pair<int64_t, double>> &Cantitati);
    // The article's mass (0 when not set).
    double GetMasaArticol(int64_t CodObiect);
    // The order's mass against its vehicle's useful mass; an overload refuses only with "ValidMasaUtila" 3.
    void CheckMasaUtila(double Masa, bool &CanPost);
    // the article's minimum markup (the article cache by default; 0 when not cached)
    std::function<double(int64_t CodObiect)> AdaosMinimArticol;
    // a bank's exchange rate of a currency at a date (the server's by default)
    std::function<double(int64_t Moneda, int64_t Banca, TDateTime Data)> CursValutar;
    // the privileged-person unlock of a change: the person who allowed it, 0 when nobody did (the dialog by default)
    std::function<int64_t(const String &Tabla, const String &Camp, const String &Vechi, const String &Nou,
                          const String &Actiune)>
        DeblocarePrivilegiata;
    // the reservations window in its supply mode for a supplier-order line, modal (the window by default)
    std::function<void(int64_t CodComanda1, double Cant, double Rest)> DeschideRezervari;
    // the client's location has delivery conditions; the article's class may be sold there (the tools by default)
    std::function<bool(int64_t CodLocatie)> LocatieCuConditii;
    std::function<bool(int64_t CodLocatie, int64_t CodObiect)> ArticolPermisPeLocatie;
    // the vehicle of the order (0 = none)
    int64_t Vehicul() const;

    // the order window's data sources of the extension rows (bound while it exists)
    TDataSource *DsComandC = nullptr, *DsComandL = nullptr;
    // the order window's extension-tables command (bound while the window exists)
    std::function<void()> BExtCmd;
    // asks the values of an extension row of the order (the extension-values dialog by default)
    std::function<void(TDataSet *Extensie, TQlvDBSQLTable *Info, TQlvDBSQLTable *Predef, TDataSource *Ds)> CereExtensie;
    // the extension table has configured fields (the server's by default)
    std::function<bool(const String &Extensie)> ExtensieConfigurata;
    // the order window's approval maxima and supplier-approval flag (copied when it is shown)
    int32_t MaxAprobArtStoc = 0, MaxAprobServ = 0;
    bool AprobariCmdFurn = false;
    // the suite's message dialog (Tip: 0 warning, 1 error, 2 information, 3 question Yes/No, Yes by default, 4 the
    // same question with No by default);
    // returns the modal result
    std::function<int32_t(const String &Msg, int32_t Tip)> Mesaj;
    // the article is blocked (the article cache by default)
    std::function<bool(int64_t CodObiect)> ArticolBlocat;
    // a folder exists (the file system by default)
    std::function<bool(const String &Dir)> DirExista;
    // Stand-in: fleet (TParcAutoDB.GetIndexGrupaAuto): the article group of cars, empty until it lands
    std::function<String()> GrupaAuto;
    // the article's characteristic (the article cache by default; 0 when the article is not cached)
    std::function<int64_t(int64_t CodObiect)> CaracteristicaArticol;
    // the client's last sale price of the article before the date; -1 when none (GetLastPretClient by default)
    std::function<double(int64_t CodObiect, int64_t CodClient, int64_t CodMoneda, TDateTime Data)> UltimulPretClient;
    // the running total of the window's line engine, corrected by a change (none without a window)
    std::function<void(double Delta)> CorecteazaValTot;

    // ---- save validation: the header rules of every family and the checks after the line pass, in their order;
    // refusals show their message and abort silently or clear CanPost
    void ComandTableValidatePost(TObject *Sender, bool &CanPost);
    // the order window's switches asking for the approval steps of supplier and of client orders
    bool CereAprobariFurnizor = false, CereAprobariClient = false;
    // client credit: the limit, the debts of the client (balance, overdue days, grace days exceeded)
    bool ValidareCreditClient();
    bool ExistaAcceptat();
    void CheckLimitaComandata();
    bool CheckSuperCli();
    std::function<double(int64_t CodPart, int64_t CodLocatie)> CreditClient;
    std::function<void(int64_t CodPart, int32_t Moneda, TDateTime Data, int64_t CodLocatie, int32_t LimitaCredCMD,
                       double &Sold, int32_t &DepasireTermen, bool &GratieDepasita)>
        DatoriiPartener;
    // a firm constant as a real (0 when not set)
    std::function<double(const String &Simbol)> ConstantaReal;
    // quantities against committed documents
    bool ConstantaOK();
    bool ValidareStinseMaiMult();
    bool ValidareStinseMaiMultCmdGest();
    bool ValidareLivrMaiMult();
    bool ValidareLansateMaiMult();
    bool LivrTotValid();
    bool CheckCantZero();
    bool NumarRealocat();
    bool CheckCantFractionar();
    void CheckDepasireCantContract(bool Optim);
    void CheckDepasireCantContractF();
    // prices, numbers, documents
    bool ComandaStinsa();
    bool CheckIncoTerms();
    bool CheckValidCF();
    void CheckNumarUnic();
    void CheckUnicitateNrInreg();
    bool CheckPretPromo();
    bool ValidareAdaosDinRez();
    bool TestImbCuMifixOblige();
    bool CheckRetururi();
    bool CheckAgPreturi();
    // the list price of the user's price category and the subunit's default list price, each with its currency
    std::function<double(int64_t CodObiect, int64_t CodSubunit, int64_t CodUser, int64_t &CodMoneda)> PretUtilizator;
    std::function<double(int64_t CodObiect, int64_t CodSubunit, int64_t &CodMoneda)> PretImplicit;
    void CheckArticoleDuplicate();
    // internal and car-service orders
    bool CuLansare();
    void CheckComandaInterna();
    bool ValidariConsum();
    void WarningTermene();
    void CheckValidareNeopWMS(bool CuBlocare, bool &CanPost);
    bool TestComand2();
    bool TestComand3();
    bool TestComandOper(const String &Filtru, const String &Titlu, int32_t Nivel);

    // ---- deletes: refusals show their message and abort; a line that may go takes its dependent rows
    void ComandTableBeforeNetDelete(TObject *Sender);
    void Comand1BeforeDelete(TDataSet *DataSet);
    // a line covered by later documents or taken on cash-register receipts is not deleted: message and abort
    void VerificaStergereLinie(int64_t CodComanda1);
    void StergeDinCmdLink(int64_t CodComanda1);
    void StergeDinCmdLivrLink(int64_t CodComanda1);
    void StergeDinPacheteDLLink(int64_t CodComanda1);
    // the document layer lets the order be deleted (showing its own refusal); a line is covered by documents
    std::function<bool()> PoateStergeDoc;
    std::function<bool(int64_t CodComanda1)> LinieStinsa;

    // ---- imports of order tables (".dbf") from the folders of "DirImpCmdGest" and "DirImpCmdClienti"
    void ImportCmdGest(TObject *Sender);
    void ImportCmdClienti(TObject *Sender);
    // the last row refused by an import and why
    String EroareImport;
    // after a filter of the browse views of orders from management units, to subunits and internal orders
    void ViewMareCmdGestAfterFilterApplied(TDataSet *DataSet);

    TCarnetDoc *CarnetComenzi() const { return FCarnet.get(); }
    // the order's state bar while the header is open
    TQlvDocStatus *DocStatus() const { return FDocStatus.get(); }
    int32_t CarnetTip() const { return FCarnetTip; }
    int32_t CarnetIndex() const { return FCarnetIndex; }

private:
    void LegaEvenimente();
    void LegaSalvare();
    void LegaValidare();
    void LegaStergere();
    void ImportaComenzi(bool Gestiuni);
    // One file into one order; true when the order was saved.
    bool ImportaFisier(const String &Fisier, bool Gestiuni);
    void ValidareRezervareRAC();
    void ValidareServiceAuto();
    bool StinsMaiMult(const std::map<int64_t, double> &Stins, const std::function<String(int32_t)> &Mesaj);
    void ContracteDepasite(int32_t Fel);
    // The rent-a-car rules of one line of the line pass.
    void ValideazaRezervare(TDataSet *l, const String &den, int64_t obiect,
                            const std::function<void(const String &, int32_t)> &refuz);
    double FMasini = 0;
    bool CheckInclusivEmulare(const std::map<std::pair<int64_t, int64_t>, PozitieStoc> &Poz,
                              const std::vector<std::array<double, 4>> &Alte, int64_t KEmul);
    bool ValidareMaterialeDinStoc();
    static void CitestePozitii(TDataSet &Q, std::map<std::pair<int64_t, int64_t>, PozitieStoc> &Poz);
    // No position is exceeded by this order's batches now against them at load; else the message, false.
    bool InLimitaStocului(std::map<std::pair<int64_t, int64_t>, PozitieStoc> &Poz, TDataSet *Initial, TDataSet *Curent);
    double CursBancaSitV(TDateTime Data);
    // Supplier orders: what client orders reserve of the line fits its accepted quantity (the reservations window
    // is offered first).
    bool CheckRezFurn(int64_t CodComanda1, double CantAcceptat, double RestAcceptat, const String &Um);
    void GoToRezervari(int64_t CodComanda1, double CantAcceptat, double RestAcceptat);
    // The gift conditions of the current line's batches.
    void Valideaza_Conditii_Articol_Cadou(TDataSet *l, const String &Den);
    // What supplier orders hold for the line fits in the accepted quantity.
    bool TestRezF(int64_t CodComanda1, double CantAcceptat);
    bool InLunaLucru(TDateTime D) const;
    void RanduriComandaNoua();
    std::map<String, TQlvDBDetailTable *> FDetalii;
    std::map<String, TQlvDBDataViewInfo *> FViews;
    std::unique_ptr<TCarnetDoc> FCarnet;
    std::unique_ptr<TQlvDocStatus> FDocStatus;
    int32_t FCarnetTip = 0, FCarnetIndex = 0;
};

extern TComandDB *ComandDB;

// The client-order line a line was made from, through every level of line links (the smallest line code met); the
// line itself when it has no links.
int64_t GetLinieComandaClient(int64_t CodCmd1);
// The analysis node of a saved order line; 0 when none or no such line.
int64_t GetCodAnalizaNod(int64_t CodComanda1);

// The order types the document layer opens through this module (8, 18, 43, 44, 53, 57, 60, 65, 66, 92, 94, -94).
void InregistreazaComenziDoc();
// The window an order opens in, by its document type (the order window while unset).
extern std::function<TComponent *(TComponent *Owner, int32_t TipDoc)> FereastraComanda;

// ---- internal orders, their structure and launches (queries on the main connection)
// No output, input or production report uses a line of the internal order.
bool CmdIntLibera(int64_t CodComanda);
// The header's production batch, as the firm constant "GenerareLot" says.
void GenerateNextLot(TDataSet *ComandTable);
// The order's product rows (material rows with Materiale) opened in LiniiCMD, a query the caller owns.
void PreiaStructuraComandaInterna(int64_t CodComanda, TQlvDBSQLTable *LiniiCMD, bool Materiale);
// The materials consumed cover the hand-over of Predat more of the line's product CodObiect.
bool CheckConsConfPredari(int64_t CodObiect, int64_t CodComanda1, int64_t CodIntr1, double Predat);
// The quantity of products the order has still to hand over.
double GetRestDePredat(int64_t CodComanda);
// The planned product quantity of a line.
double GetCantProdCmd(int64_t CodComanda1);
// The line's first structure row of the article; 0 when none.
int64_t GetCodCmdProdMatByMat(int64_t CodComanda1, int64_t CodObiect);
// The line is in a final delivery scenario.
bool Comanda1InScenariuDef(int64_t CodCmd1);
// The serial chosen among the line's consumed materials (empty when the user cancels).
String GetSerieMateriale(int64_t CodComanda1);
// Remark and serial of the line's consumed material; its production date into DP under "DataProd" 4.
String GetObsMateriale(int64_t CodComanda1, TDateTime &DP);
// The production data of a structure row; false when there is no such row.
bool GetRivuVidLot(int64_t CodCmdProdMat, String &GestProd, String &Formatie, String &Schimb, String &Lot,
                   String &CmdInt, String &NrCmdInt);
// The fixed asset of a line; 0 when none.
int64_t GetCodMifixFromComanda1(int64_t CodComanda1);

// The grid colours of orders (0x00BBGGRR), read from "Defaults.Ini", section "CMDColors"; the last module made wins.
extern int32_t clCmdNefact, clCmdPartial, clCmdFact, clCmdAnulat, clCmdIntNP, clCmdIntPP, clCmdIntPT;
