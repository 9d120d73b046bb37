#pragma once
// The firm's constants read by symbol (TKConst, TConstObj), the monthly nomenclature caches, account nests and
// the account classification, and the small shared vocabulary of the posting engines: fixed-size records and
// the keyed collections that find them by their leading bytes.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>

#include <memory>
#include <vector>

class TQlvSQLConnection;
class TTimer;
class TDataSet;
class TMemTable;
class TQlvDBSQLTable;
class TWinControl;
class TKConst;

// ---- fixed-length short texts: a length byte and the characters, the unused rest zero (keys compare bytes) ----
template <int N> struct TShortStr
{
    uint8_t Len = 0;
    char S[N] = {};

    TShortStr() = default;
    TShortStr(const String &v) { Set(v); }
    void Set(const String &v)
    {
        const QByteArray b = LeftStr(v, N).toLatin1();
        std::memset(S, 0, N);
        Len = uint8_t(std::min<int>(int(b.size()), N));
        std::memcpy(S, b.constData(), Len);
    }
    String Get() const { return String::fromLatin1(S, Len); }
};
using st10 = TShortStr<10>;
using st30 = TShortStr<30>;
using st50 = TShortStr<50>;
using st100 = TShortStr<100>;
using stSimbol = TShortStr<30>;

enum rDebitCredit : uint8_t
{
    rDebit,
    rCredit
};
enum rLeiVal : uint8_t
{
    rLei,
    rVal
};
enum rFiscIFRS : uint8_t
{
    rFisc,
    rIFRS
};

constexpr int inkCorectieAdaosMarfa = 1, inkParticipatiune = 2, inkSincronizare = 3, inkTransferRulajD = 4,
              inkTransferRulajC = 5, inkInchidereSold = 6;

// Nest kinds and base kinds; the account kind given to the resolvers is kind * 100.
constexpr int tcjNone = 0, tcjConst = 1, tcjTVA = 2, tcjIoArt = 3, tcjIoPart = 4, tcjIoPers = 5, tcjIoBank = 6,
              tcjFilial = 7, tcjCont = 8, tcjTaxe = 9, tcjNGest1 = 10;
constexpr int tbjNone = 0, tbjConst = 1, tbjArt = 2, tbjPart = 3, tbjPers = 4, tbjBank = 5, tbjFilial = 6, tbjCont = 7,
              tbjAvans = 8, tbjReturAvans = 9, tbjVama = 10, tbjInkideri = 11, tbjCmd1 = 12, tbjGarantie = 13,
              tbjReturGarantie = 14;
int32_t NestVal(int Kind); // -2..10 -> Kind * 100
int32_t BazaVal(int Kind); // 0..14 -> Kind * 100

// Roles of the classification constants (the Tip column of NEste).
constexpr int cnst_CMIFIX = 1, cnst_CSTOPAJSURSA = 2, cnst_COBINVENTAR = 3, cnst_CMIFIXLEASING = 4, cnst_CIMBMIFIX = 5,
              cnst_CCUSTODIE = 6, cnst_CMATAMBALAJ = 7, cnst_CPRODUSEANIMALE = 8, cnst_CMATERIALE = 9,
              cnst_CCONTCHELTAVANS = 10, cnst_ARTFARADISCMONETAR = 11, cnst_CSEMIFAB = 12, cnst_CLASEOBSCOMINT1 = 13,
              cnst_SKIPORD = 14, cnst_VALIDFACTINTR = 15, cnst_ARTDISCACTER = 16, cnst_CLASAARTAUTO = 17,
              cnst_EXCLUDIOARTINTERMED = 18, cnst_NEDEDCHELT = 19;

// Column positions of NContLuna.
constexpr int fNCONTLUNA_CodCont = 0, fNCONTLUNA_SIMBOL = 1, fNCONTLUNA_TipCont = 2, fNCONTLUNA_CopiiActivi = 3,
              fNCONTLUNA_CONTSECUNDARG = 4, fNCONTLUNA_CONTSECUNDARGO = 5, fNCONTLUNA_CODCENTRU = 6,
              fNCONTLUNA_CODCENTRUS = 7, fNCONTLUNA_CODCENTRUSG = 8, fNCONTLUNA_CODCENTRUSGO = 9,
              fNCONTLUNA_CODANALIZANOD = 10;

#pragma pack(push, 1)
using TRulDC = double[2][2][2]; // [rDebitCredit][rLeiVal][rFiscIFRS]

struct TContRec
{
    int64_t Cod;
    int32_t Tip;
    int32_t Clasa;
    st50 Simbol;
    TRulDC RulajP;
    TRulDC RulajC;
    TList *RulajSubunit;
};
using PContRec = TContRec *;

struct TJurnRec
{
    int64_t Cod;
    int64_t Index;
    int64_t CodD;
    int64_t ContD;
    int32_t TipD;
    int32_t IndexD;
    st10 SufixD;
    int64_t CodC;
    int64_t ContC;
    int32_t TipC;
    int32_t IndexC;
    st10 SufixC;
    int64_t Gest;
    int64_t CodSubunitate;
    int64_t CodCentru;
    int64_t CodAnalizaNod;
    int64_t CmdInt;
    int64_t CodBazaD;
    int32_t TipBazaD;
    int32_t IndexBazaD;
    int64_t CodBazaC;
    int32_t TipBazaC;
    int32_t IndexBazaC;
    st100 Observatii;
    st30 Document;
    double Valoare;
    double ValoareV;
    double ValoareG;
    double Valoare_IFRS;
    double ValoareV_IFRS;
};
using PJurnRec = TJurnRec *;

// The key part of a journal entry: Index through IndexBazaC.
struct tJKeySize
{
    int64_t Index, CodD, ContD;
    int32_t TipD, IndexD;
    st10 SufixD;
    int64_t CodC, ContC;
    int32_t TipC, IndexC;
    st10 SufixC;
    int64_t Gest, CodSubunitate, CodCentru, CodAnalizaNod, CmdInt, CodBazaD;
    int32_t TipBazaD, IndexBazaD;
    int64_t CodBazaC;
    int32_t TipBazaC, IndexBazaC;
};

struct TPondereRec
{
    int64_t Cod;
    int64_t Pozitie;
    double Valoare[2];
    double ValoareSec[2];
};
using PPondereRec = TPondereRec *;

struct TLineRec
{
    int64_t CodLinie;
    int64_t TipVal;
    int64_t Cod;
    double Valoare[2];
};
using PLineRec = TLineRec *;

struct TDirtyRec
{
    int32_t Index;
    int32_t TipJurnal;
    double Valoare[2];
};
using PDirtyRec = TDirtyRec *;

using TVector = uint8_t[200];
using PVector = uint8_t *;

struct TContNestRec
{
    int64_t CodBaza;
    int32_t TipBaza;
    int32_t IndexBaza;
    int64_t Cod;
    int64_t Cont;
    int32_t Tip;
    int32_t Index;
    st10 Sufix;
    st50 Nume;
};

struct TFindNest
{
    int32_t TipCont;
    int64_t CodDescriere;
    int32_t ICont;
    st10 AnaliticCont;
    int32_t An;
    int32_t luna;
    int64_t Cont;
};
constexpr int TFindNestKeySize = int(offsetof(TFindNest, Cont));

struct TFindSimbol
{
    int64_t Cod;
    st30 Simbol;
    int32_t Tip;
};

struct TFindBool
{
    int64_t Cod;
    bool Este;
};

struct TValoriDest
{
    int64_t TipIOArt;
    int64_t CIOArt;
    int64_t CodContIO;
    bool InregDiferente, CuDescarcare, CuAdaos, AccizeLaTransfer, PUStandard, ContProduse, ContImobilizari,
        ContObInventar, ContMaterial;
    int32_t MG;
    int32_t TipTVANeex;
    st30 SimbolIO;
    double ProcTVAIn, ValTVANeex, ValAdaos, ValProviz, DeltaAdaos, DeltaTVANeex, DifPMP;
    st10 SufixTVANeex;
    int64_t ContVenit;
};
using PValoriDest = TValoriDest *;
#pragma pack(pop)

static_assert(sizeof(tJKeySize) == 150, "the journal key is the 150 bytes after Cod");

// Parameters of the unit-price computation of a destination line.
struct TCalcPUDest
{
    TDataSet *NIRStocTbl = nullptr;
    double ProcTVA = 0, PretPeDocument = 0, LIVR_PretAchiz = 0, LIVR_PretInreg = 0, LIVR_PUMaximal = 0;
    bool PretFaraAdaos = false;
    int32_t TipModifPret = 0, Rotunjire = 0, TipTVANeex = 0;
    int64_t LIVR_CodNirStoc = 0, LIVR_CodNirSer = 0;
    String sPretAchizDest, sPretInregDest, sAdaosDest, sTVANeex, sParitateDest, sPretMaxDest;
};

extern bool UseJurnIndex;
extern bool UseJurnOld;
extern bool ShuntareEroareDeKKTdelaFreeLaIndexTbl;
// Lets CC_UpdateTable write cost centres (the journal rebuild sets it).
extern bool Service_CentreC;

// ---- keyed collections: fixed-size records owned by the list, found by their leading key bytes ----
class TKeyIndex
{
public:
    explicit TKeyIndex(int keySize) : KeySize(keySize) {}
    int Find(const void *key) const;
    void Add(const void *key, int pos);
    void Remove(const void *key);
    void ShiftAfter(int pos); // positions above pos move down by one
    void Clear() { map_.clear(); }

    int KeySize;

private:
    struct Hash
    {
        size_t operator()(const QByteArray &b) const { return qHash(b); }
    };
    std::unordered_map<QByteArray, int, Hash> map_;
};

class TSearchColl : public TList
{
public:
    TSearchColl(int16_t aRecType, int16_t aKeySize, int16_t aRecSize);
    static TSearchColl *MyCreate(int16_t aRecType, int16_t aKeySize, int16_t aRecSize)
    {
        return new TSearchColl(aRecType, aKeySize, aRecSize);
    }
    ~TSearchColl() override;

    int32_t ItemIndex(const void *aP) const;
    void AddRecSearch(const void *aP);
    void DeleteSincron(int I);
    void Empty();
    int64_t CodContValue(const void *aP) const;
    String SimbolValue(const void *aP) const;
    int32_t TipValue(const void *aP) const;
    char BoolValue(const void *aP) const;

    int16_t RecType, KeySize, RecSize;

private:
    TKeyIndex FIndex;
};

class TSearchJurnColl : public TList
{
public:
    explicit TSearchJurnColl(int16_t akeySize);
    ~TSearchJurnColl() override;
    int32_t ItemIndex(const TJurnRec *aP) const;
    int64_t GetCod(const TJurnRec *aP) const;
    void AddRec(const TJurnRec *aP);
    void Empty();

    int16_t KeySize;

private:
    TKeyIndex FIndex;
};

class TMyColl : public TList
{
public:
    TMyColl(int16_t aIO, int16_t aKeySize, int16_t aRecSize, int16_t aArrays);
    ~TMyColl() override;
    int32_t KeyIndex(const void *aP) const;
    void AddRec(uint8_t aCare, const void *aP);
    void ResetSecondValues();
    void Empty();

    int16_t IO, KeySize, RecSize, Arrays;

private:
    double *Pair(uint8_t *rec, int k) const; // amount pair k (1-based) of a record
    TKeyIndex FIndex;
};

class TStringObj : public TObject
{
public:
    TStringObj(const String &aString, bool Calc, const String &Expr) : Value(aString), Calculata(Calc), Expresie(Expr)
    {
    }
    String Value;
    bool Calculata;
    String Expresie;
};

// ---- one firm constant ----
class TConstObj : public TObject
{
public:
    TConstObj(const String &aSimbol, TKConst *aKConst);

    String AsString();
    int64_t AsInteger();
    bool AsBoolean();
    bool AsIntegerLikeBool();
    double AsFloat();
    int64_t AsCont();
    int64_t AsCode();
    void EditConst();

    String Simbol;
    String Valoare = "NULL";
    int64_t Cod = -1;
    bool Virgina = true;
    bool MessageDone = false;
    bool FaraMesaje = false;
    TKConst *FKConst = nullptr;
    // the hold a lacking constant was read in (0: none): it is not read again until that hold ends
    uint64_t HeldIn = 0;

private:
    friend class TKConst;
    TQlvSQLConnection *Connection() const;
    bool HiddenValue(); // a hidden-text constant: its value never goes to the trace
    int32_t FKind = -1; // value kind, read only while tracing
};

// Opens the constants editor (the constants data module's all-constants view) on the constant with that code;
// false when the list does not hold it.
bool OpenConstEditor(int64_t Cod);

// ---- the constants holder of one connection ----
class TKConst : public TObject
{
public:
    TKConst(TTimer *aKeepAliveTimer, TQlvSQLConnection *aConnection);
    ~TKConst() override;

    TConstObj *GetConstObj(const String &aSimbol, bool FaraMes = false);
    TConstObj *GetConstObjByCode(int64_t aCodConst) const;
    int64_t AsCode(const String &aSimbol);
    int64_t AsInteger(const String &aSimbol);
    int64_t AsCont(const String &aSimbol);
    double AsFloat(const String &aSimbol);
    String AsString(const String &aSimbol);
    bool AsBoolean(const String &aSimbol);
    bool AsIntegerLikeBool(const String &aSimbol);
    void ResetOne(const String &aSimbol, int64_t Cod = 0);
    // The constant's value (and, when the firm lacked it, its code) read again at its next use; nothing else is
    // refreshed, and a symbol never asked for is left alone.
    void ForgetOne(const String &aSimbol);
    void ResetValues();
    void ResetMessages();
    void EditconstFromMsgHolder(const String &Mesaj);
    String SkemaTaskuri(bool tmp);
    double CoefProRata();
    bool ContaBlocata() const { return false; }
    void SetFreezeConta(bool Value);
    // While a save runs, a constant the firm lacks is read once and kept lacking until the save ends; outside
    // saves and rebuilds it is read again at every use, so that one added meanwhile is seen. Saves nest.
    static void HoldMissing(bool On);
    // The hold now in force for the constants of K (a save's or K's rebuild's), 0 when none.
    static uint64_t HoldNow(const TKConst *K);
    bool FreezeConta() const { return FFreezeConta; }
    String getSPV_Token();
    void setSPV_Token(const String &Value) { fSPV_Token = Value; }
    int32_t GetIsServiceAuto();
    int32_t GetIsRAC();
    void GetSysBanca();
    void GetSysBancaTrez();

    TQlvSQLConnection *FConnection = nullptr;
    TQlvSQLConnection *Connection() const; // FConnection or the main one

    // ---- monthly nomenclature caches ----
    TMemTable *GetNArt();
    TMemTable *GetNArt1();
    TMemTable *GetNArtObj();
    TMemTable *GetNArtObj1();
    TMemTable *GetNArtObjLuna();
    bool SetRecordNart(int64_t Cod);
    bool SetRecordNart1(int64_t Cod, int32_t An, int32_t Luna);
    bool SetRecordNartObj(int64_t Cod);
    // Caches, in one server request, the objects whose codes are in TMP_MANEVRA (every object when All); objects
    // already cached are kept as they are.
    void GetNartObjInCash(bool All);
    // The same for the objects' monthly information (working month).
    void GetNartObjLunaInCash(bool All);
    // The monthly records (working month) of the objects whose codes are in TMP_MANEVRA, and the articles of those
    // objects, into their caches; rows already cached are kept as they are.
    void GetNartObj1InCash();
    void GetNartInCash();
    bool SetRecordNartObj1(int64_t Cod, int32_t An, int32_t Luna);
    bool SetInfoObiectLuna(int64_t Cod);
    // Reloads one object's article-object and article records into the caches (dropped when gone).
    void ActualizareNArturi(int64_t CodObiect);
    void ResetArticole();

    TDataSet *GetNTaxeLuna();
    TDataSet *GetNTVALuna();
    TDataSet *GetNIOArtLuna();
    TDataSet *GetNIOPartLuna();
    TDataSet *GetNIOPersLuna();
    TDataSet *GetNIOBankLuna();
    TDataSet *GetNIOFilialLuna();
    TDataSet *GetIoArt();
    TDataSet *GetNGest();
    TDataSet *GetNContLuna();
    TDataSet *GetNEste();
    TDataSet *GetNCurs();
    TDataSet *GetNPartCaractLuna();
    TDataSet *GetNPersCaractLuna();
    TDataSet *GetNBankContCaractLuna();
    TDataSet *GetNSubunitCaractLuna();
    void SetNPartArray(const String &Value);
    double GetCurs(double aData);
    int64_t GetCodTVAFilial(int64_t Cod);
    bool Filiala_ISFirma(int64_t Cod);
    int32_t Filiala_ISTVAIncasare(int64_t Cod);
    bool getExistaConstrangeriTaxe();
    // a tax saved: the next question about partner-type restrictions asks the server again
    void SetActExistaConstrangeriTaxe(bool Value) { FActExistaConstrangeriTaxe = Value; }
    int64_t GestMasterSubunit(int64_t CodSubunit);
    String GetJurnalShort();
    bool IsJurnalShort(int32_t Tag);
    bool JurnalShortIsNull() { return GetJurnalShort() == "NULL"; }
    void ResetJurnalShort() { fJurnalShort = "?"; }
    bool FlaguriSchimbate();
    void ResetLunaTables();
    void UpdateGlobalNestColl(int16_t tcjXX, int64_t Cod = 0);
    void ResetCONTA();
    void ResetNUM1();
    void ResetGestiuniDedicate();
    void ResetClaseDedicate();
    void ResetNGESTMaster();
    void ResetNCENTRE();
    void ResetCentreDef();
    void ResetNTaxeLuna();
    void ResetNTVALuna();
    void ResetNIOArtLuna();
    void ResetNIOPartLuna();
    void ResetNIOPersLuna();
    void ResetNIOBankLuna();
    void ResetNIOFilialLuna();
    void ResetIoArt();
    void ResetNGEST();
    void ResetNContLuna();
    void ResetNEste();
    void ResetNCurs();
    void ResetNPersCaractLuna();
    void ResetNBankContCaractLuna();
    void ResetNSubunitCaractLuna();
    void ResetCaractLuna() {}

    // ---- nests and classification ----
    int64_t ContForJurnal(int32_t TipCont, int64_t CodDescriere, int32_t ICont, const String &Analitic);
    int64_t GetContForJurnal(int32_t TipCont, int64_t CodDescriere, int32_t ICont, const String &Analitic);
    String SimbolCont(int64_t Cod);
    int32_t TipCont(int64_t Cod);
    bool ECevaCont(int32_t Tip, int64_t Cod);
    bool ECevaCod(int32_t Tip, int64_t Cod);
    bool EMifix(int64_t Cod);
    bool EObInv(int64_t Cod);
    bool EStopaj(int64_t Cod);
    bool EMat(int64_t Cod);
    bool ENededChelt(int64_t Cod);
    bool EOnlySP(int32_t Caz, int64_t Cod);
    bool EProd(int64_t Cod) { return EOnlySP(8, Cod) || EOnlySP(12, Cod); }
    bool EArtFataDisc(int64_t Cod) { return ECevaCod(11, Cod); }
    bool EVenit(const String &Simbol, int64_t Cod);
    bool EChelt(const String &Simbol, int64_t Cod);
    bool EClasa8(const String &Simbol);
    void GetRecIOArt(TValoriDest *P);
    void GetValDest(TValoriDest &Dest);
    bool IOCuDescarcare(int64_t TipIOArt);
    bool IsOnlyCeva(int32_t Caz, int64_t TipIOArt);
    int64_t GetContIOArt(int64_t CodIOArt, const String &Fld);
    int64_t GetCodCentru(int64_t CodCont, int64_t CodGest, int64_t CodFormatie, int32_t Tip);
    void BagaCodCentru(TDataSet *Tbl, int64_t CodObiect, int64_t CodCont, int64_t CodGest, int32_t Tip,
                       int64_t &CodCentru, int64_t CodFormatie);
    void CC_UpdateTable(const String &Name, const String &CampKeie, int64_t CodDoc, int64_t CentruCost);
    int64_t GetCodInLine(int64_t aCodLinie, int64_t aTip);
    double GetValInLine(int64_t aCodLinie, int64_t aTip);

    // symbol table: upper-cased symbol -> owned object; the object keeps the spelling of the first request
    std::map<String, std::unique_ptr<TConstObj>> Constante;

    std::unique_ptr<TSearchColl> GlobalNestColl, GlobalStopajColl, GlobalNededCheltColl, GlobalMifixColl,
        GlobalObInvColl, GlobalOrdColl, GlobalRepColl, GlobalMatColl, GlobalProdColl, GlobalSemifColl,
        GlobalDestValColl, GlobalContColl;
    std::unique_ptr<TMyColl> CodeLineColl;

    TConstObj *K_RedGreenCopies, *K_SplitJurnal, *K_Holding, *K_TipPMP, *K_BlocajIesiri, *K_BlocajIntrari,
        *K_BlocajTransf, *K_BlocajTrezor, *K_ListCertif, *K_ListDL, *K_CereCantitate, *K_CereDataExp, *K_CerePret,
        *K_CereUM, *K_CereSerie, *K_ctTipListare, *K_ctCaleListeLocale, *K_ctCaleListeComune, *K_ctQuelvarAlias,
        *K_ctFirmaAlias = nullptr, *K_PachetDateListe, *K_ctBancaImplicita, *K_ctBancaImplicita2, *K_ctBancaImplicita3,
        *K_ctBancaB2G, *K_ctVenit, *K_ctClasa8, *K_ctChelt;
    TConstObj *K_TipUMSpeciale, *K_ViewPopulat, *K_AutoInfo, *K_MesajAdaosIn, *K_MesajAdaosOut, *K_ctBancaSitV,
        *K_ctMonedaSitV, *K_ctSitV;

    TTimer *KeepAliveTimer = nullptr;
    bool SitV = false;
    int64_t MonedaV = 0, BancaV = 0;
    bool NPART1_FLG = false, NBANK1_FLG = false, NPERS1_FLG = false, NSUBU1_FLG = false, NGEST1_FLG = false,
         NART_FLG = false, NARTOBJ_FLG = false, IOART_FLG = false, NTVA_FLG = false, NTAXE_FLG = false,
         IOPART_FLG = false, IOPERS_FLG = false, TARIFE_FLG = false, PRETM_FLG = false, IOFILIAL_FLG = false,
         IOBANK_FLG = false;
    bool NotMusaiGMaster = false;
    bool DEBUG_MODE = false, MultiThreading_MODE = false, QuietMode = false;
    int64_t Debug_CodDoc = 0, Debug_TipDoc = 0;
    String sCONTA, Debug_FSalvez, Debug_FRefac;
    bool ForceNPArtArray = false;
    int32_t SkipInstructiuniPlata = -1;

    // reloadable tables
    std::unique_ptr<TQlvDBSQLTable> NCentre, CentreDef, NGestMaster, NUM1, ClaseADedicate, ClasePDedicate,
        GestiuniDedicate;

private:
    friend class TConstObj;
    void ResetNTable(std::unique_ptr<TQlvDBSQLTable> &X);
    TDataSet *OpenCache(std::unique_ptr<TQlvDBSQLTable> &X, const String &sql, const String &indexFields);
    void ReopenTable(TQlvDBSQLTable *X, const String &sql);
    bool CachedBool(TSearchColl *coll, int32_t role, int64_t Cod);
    bool PositionIOArt(int64_t TipIOArt);
    void EmptyAnswerCaches(bool withNededChelt, bool withDestVal);
    int32_t WorkingMonthCode() const;
    TMemTable *BuildArticleCache(std::unique_ptr<TMemTable> &T, String &skema, int32_t *luna, int kind);
    bool AppendFromReader(TMemTable *T, int kind, int64_t Cod, int32_t An, int32_t Luna, TQlvSQLConnection *c);

    std::unique_ptr<TMemTable> fNArt, fNArt1, fNArtObj, fNArtObj1, fNArtObjLuna;
    String SkemaNArt, SkemaNArt1, SkemaNArtObj, SkemaNArtObj1, SkemaNArtObjLuna;
    int32_t LunaNArt1 = 0, LunaNArtObj1 = 0, LunaNArtObjLuna = 0;
    std::unique_ptr<TQlvDBSQLTable> fNTaxeLuna, fNTVALuna, fNIOArtLuna, fNIOPartLuna, fNIOPersLuna, fNIOBankLuna,
        fNGest, fNEste, fIoArt, fNCurs, fNContLuna, fNPartCaractLuna, fNBankContCaractLuna, fNPersCaractLuna,
        fNSubunitCaractLuna, fNIOFilialLuna;
    String fJurnalShort = "?";
    String fSPV_Token, fSkemaTaskuri, fNPartArray;
    int32_t FIsServiceAuto = -1, FIsRAC = -1;
    bool FFreezeConta = false, FExistaConstrangeriTaxe = false, FActExistaConstrangeriTaxe = true;
    uint64_t FFreezeHold = 0;
    static inline int FHoldDepth = 0;
    static inline uint64_t FHold = 0, FLastHold = 0;
};

// The session's holder (created by the program's start-up code, never by this unit).
extern TKConst *KConst;
// Session switches published from constants by ResetValues: AutoScreensaver and Quelvar_MinutesToClose,
// the idle screen's own (framework/utils/AutoClose.h).

// The tax-office access token of a certificate series; empty when there is none.
String getTokenCredentials(TQlvSQLConnection *aConnection, const String &serieCertif);

// ---- account nests ----
class TContNestObj : public TObject
{
public:
    TContNestObj(const String &aNume, TKConst *aKConst);
    void Reset() { Virgin = true; }
    void SetCodBaza(int64_t v) { Cell.CodBaza = v; }
    void SetTipBaza(int32_t v) { Cell.TipBaza = v; }
    void SetIndexBaza(int32_t v) { Cell.IndexBaza = v; }
    void SetTip(int32_t v) { Cell.Tip = v; }
    void SetIndex(int32_t v) { Cell.Index = v; }
    void SetSufix(const String &v) { Cell.Sufix.Set(v); }
    void SetCod(int64_t Value);
    void SetCont(int64_t Value);
    void SetNest(int32_t aTipBaza, int64_t aCodBaza, int32_t aIndexBaza, int32_t aTip, int64_t aCod, int32_t aIndex,
                 const String &aSufix);
    void InitCont();
    TContNestRec CellNewIndex(int32_t NewIndex);
    void SetNestByConst(int64_t aCodConst);
    void Assign(const TContNestRec &aNest);
    String AsSimbolCont();

    int64_t CodBaza() const { return Cell.CodBaza; }
    int32_t TipBaza() const { return Cell.TipBaza; }
    int32_t IndexBaza() const { return Cell.IndexBaza; }
    int64_t Cod() const { return Cell.Cod; }
    int64_t Cont() const { return Cell.Cont; }
    int32_t Tip() const { return Cell.Tip; }
    int32_t Index() const { return Cell.Index; }
    String Sufix() const { return Cell.Sufix.Get(); }

    int32_t KeyLen = 35;
    TContNestRec Cell{};
    bool Virgin = true;
    double K = 0;
    TKConst *FKConst = nullptr;

private:
    TKConst *Holder() const;
};

// One tax or excise of an article on a document line.
class TTaxaObj : public TObject
{
public:
    TTaxaObj(const String &aTitlu, int32_t aIndexTaxa, TKConst *aKConst);
    void Init(int64_t aArt, int64_t aCod);
    bool eAcciza() const { return IndexTaxa == 3; }
    TContNestRec Nest(int32_t Index);

    int64_t Cod = 0, Art = 0;
    double Proc = 0, Valoare = 0;
    int32_t Calcul = 0, IndexTaxa = 0;
    int64_t ContEx = 0;
    bool StopajLaSursa = false, ExclAccize = false;
    String Titlu;
    TKConst *FKConst = nullptr;
};

// ---- shared routines ----
double QlvRoundZecimale(double V, int64_t CodUM1, bool Principala, TKConst *aKconst);
bool UMIndependente(TKConst *aKConst);
bool UMCorelate(TKConst *aKConst);
bool UMRelationate(TKConst *aKConst);
// The goods-kind picker beside Sender; cancelled, the starting kind (0 counts as 1) is kept.
int AlegeTipLivrare(TWinControl *Sender, int aTip);
extern const char *const TipLivrareTexte[5];
