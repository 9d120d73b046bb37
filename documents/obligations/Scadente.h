#pragma once
// The payment and collection obligations one document creates toward its partner. TObligPIF reads the document's
// journal lines, finds what the partner owes or is owed on each of its accounts and lets one element per
// obligation meaning (supplier or client obligations, advances, guarantees, customs, delivery notes) write the
// obligation and general rows that the document's package stores with it. The storno objects keep the document
// lines that reverse advances and guarantees linked to the obligations they settle.

#include "documents/obligations/TrezorCodes.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDataSet;
class TField;
class Variant;
class TKConst;
class TMemTable;
class TQlvDBMasterTable;
class TQlvDBMemTable;
class TQlvSQLConnection;
class TStringList;
class TObligPIFElement;
class TStornoAvans;
class TStornoGarantie;

// One amount found in the journal.
struct TGrupareOblig
{
    int32_t ICont = 0;
    double ProcTVA = 0; // fraction
    int32_t CodCentru = 0;
    int32_t CodAnalizaNod = 0;
    double Valoare = 0;
    double TVA = 0;
};

// One distinct due term of an element's obligation rows.
struct TTermenOblig
{
    double Termen = 0;
    int32_t TipPlata = 0;
    int32_t CodCentru = 0;
    int32_t CodAnalizaNod = 0;
    double Valoare = 0;
    double TVA = 0;
    double Procent = 0;
};

// Amounts of the storno lines of advances (guarantees) by "ICont|CodCentru" (guarantees: "ICont"), then by the
// VAT rate formatted "0.00", in the order they were first read.
struct TProcTVAValori
{
    double Valoare = 0, TVA = 0, TermenContract = 0;
};
struct TListaProcTVA
{
    std::vector<std::pair<String, std::vector<std::pair<String, TProcTVAValori>>>> Chei;
    std::vector<std::pair<String, TProcTVAValori>> *Gaseste(const String &Cheie);
    TProcTVAValori &Adauga(const String &Cheie, const String &Rata);
    void Clear() { Chei.clear(); }
};

// A due-date share of the document value: "Zile|TipPlata|CodCentru|CodAnalizaNod" and its percent.
using TListaTermene = std::vector<std::pair<String, double>>;

// Obligation row positions (TMP_OBLIGPIF).
namespace fOBLIGPIF
{
constexpr int CodObligPIF = 0, CodGeneral = 1, Termen = 2, Valoare = 3, Rest = 4, CodPart = 5, ICont = 6,
              TipPlata = 7, Majorari = 8, Semnificatie = 9, Tip = 10, ValoareAfisata = 13, Gratie = 14,
              CodCentru = 21, CodAnalizaNod = 22, DinCareTVA = 25, SplitTVA = 28, Procent = 30, Zile = 31,
              TVA = 34, CodTermen = 44, ProcTVAAvans = 50;
}
// General row positions (TMP_GENERAL).
namespace fGENERAL
{
constexpr int CodGeneral = 0, TipDoc = 1, CodDoc = 2, Moneda = 3, Curs = 4, TVA = 5, Semnificatie = 6,
              IContAvans = 7, ProcTVAAvans = 8, FaraReg = 9, ExclusPlata = 10;
}

class TObligPIF : public TObject
{
public:
    TObligPIF(TQlvDBMasterTable *MasterTable = nullptr, TDataSet *IOPartDoc = nullptr, TDataSet *Jurnal1 = nullptr,
              TQlvSQLConnection *aConnection = nullptr, TKConst *aKConst = nullptr);
    ~TObligPIF() override;

    TQlvSQLConnection *FConnection = nullptr;
    TKConst *FKConst = nullptr;
    TDataSet *FJurnal1Orig = nullptr;
    TDataSet *FIoPArtDoc = nullptr;
    std::unique_ptr<TMemTable> FJurnal1;
    TQlvDBMasterTable *FMasterTable = nullptr;
    // the header whose fields are read: the master table, or the working table of a document made by program code
    TDataSet *FAntet = nullptr;
    int32_t FSplitTVA = 0, FGratie = 0, FCodPart = 0, FMoneda = 0, FFaraReg = 0, FExclusPlata = 0;
    int32_t FConstZileImplicite = 0, FConstTipTermenPlata = 0;
    double FCurs = 0, FMajorari = 0;
    TDateTime FDataReferinta;
    std::vector<TObligPIFElement *> FElemente;
    bool FFaraObligatii = false, FValObligZero = false;
    int32_t FZileImplicite = 0;
    TStornoAvans *FElementStorno = nullptr;
    TStornoGarantie *FElementStornoGarantie = nullptr;
    TListaProcTVA FListaProcTVAAvans, FListaProcTVAGarantie;
    bool TaxareInversa = false;
    bool inSetareZileImplicite = false, inScadenteDataChange = false;
    bool CodCentruModificat = false;
    int32_t TipDoc = 0;
    int64_t CodDoc = 0;
    double ValDoc = 0, TVADoc = 0;
    double ValDinTaxe = 0;
    int32_t IConTVAFactlaAviz = 0;
    bool FromGenerareDocumente = false;
    // When set, cancelling zeroes only the obligations on these account indices (not owned).
    TStringList *DoarIConturile = nullptr;
    int32_t FGeneralContor = 0, FObligPIFContor = 0, FStingereContor = 0;
    std::function<int32_t(TDataSet *)> GetContorGeneral;
    int32_t FZileSetateManual = -1;
    int32_t FModPlataPart = 0;

    const std::vector<TObligPIFElement *> &ElementScadenta() const { return FElemente; }

    void AddScadentaElement(TObligPIFElement *aScadentaSemnif);
    void AddElementStorno(TStornoAvans *aElementStorno);
    void AddElementStornoGarantie(TStornoGarantie *aElementStorno);
    TObligPIFElement *GetElementScadenta(int32_t Semnificatie) const;

    void SetCodPart(int32_t Value);
    void SetMoneda(int32_t Value);
    void SetFaraReg(int32_t Value);
    void SetGratie(int32_t Value);
    void SetSplitTVA(int32_t Value);
    void SetExclusPlata(int32_t Value);
    void SetCurs(double Value);
    void SetMajorari(double Value);
    void SetDataReferinta(TDateTime Value);
    void SetZileImplicite(int32_t Value);
    void SetZileSetateManual(int32_t Value) { FZileSetateManual = Value; }

    // Reads the journal (FromJurnal) and lets every element write its rows; AbortSaveDoc stops the save.
    void CheckScadente(bool FromJurnal, bool &AbortSaveDoc);
    void CheckValori(bool FromJurnal, bool &AbortSaveDoc);
    virtual void LoadScadenteFromJurnal();
    // The document's lines split into due-date shares of ValDoc.
    void MakeAnalizaTermeneDoc(TDataSet *KStoc, TListaTermene &ListaTermene);
    void AnuleazaObligatii(bool FromTCM);
    void ReactiveazaObligatii();
    void RefreshClone();
    void ResetTotaluri();
    void ResetListaTermene();
    void LoadRepartizareTermene();
    void CreazaClonaJurnal1();
    void ReleaseClonaJurnal1();
    // The symbol of the partner's account with that index ("" when unknown).
    String GetContFromICont(int32_t ICont) const;
    virtual int32_t ModPlataImplicit() const;
    static int32_t TipPlataToByte(int32_t aTipPlata);
    bool DocCuTVAInclus() const { return TipDoc == 3 || TipDoc == 21; }
    // The master table is added or edited, or the object serves the generator: rows may change.
    bool PoateModifica() const;
    // Adds the record to the totals of the element of that meaning (ignored when none has it).
    void LoadElementScadenta(int32_t Semnificatie, const TGrupareOblig &Rec);
    // A firm constant as a number (0 without a constants holder).
    int32_t ConstInt(const char *Simbol) const;

protected:
    bool DocIntrare() const { return TipDoc < 19; }
    bool ObligatiiVama() const { return GetElementScadenta(tsObligVama) != nullptr; }
    void MakeListaProcTVAAvans();
    void MakeListaProcTVAGarantie();
    // Runs the default check before a setter changes the rows, so that the default obligation exists.
    void PreCheck();

private:
    void AnalizaLatura(bool Debit, std::vector<String> &AvansLuate, std::vector<String> &GarantiiLuate);
    void MutaTVAFactLaAviz();
    void RefreshModPlata();
};

// The obligations of a delivery note (meanings 140 and 240).
class TObligAvize : public TObligPIF
{
public:
    using TObligPIF::TObligPIF;
    int32_t FCentruCostAviz = 0;
    void LoadScadenteFromJurnal() override;
};

class TObligPIFElement
{
public:
    TObligPIFElement(TDataSet *General, TDataSet *ObligPIF, int32_t Semnificatie, bool CuTermene);
    virtual ~TObligPIFElement();
    TObligPIFElement(const TObligPIFElement &) = delete;
    TObligPIFElement &operator=(const TObligPIFElement &) = delete;

    TDataSet *FGeneralOriginal = nullptr, *FObligOriginal = nullptr;
    std::unique_ptr<TMemTable> FManTermene;
    std::vector<TGrupareOblig> FTotaluri;
    std::vector<TTermenOblig> FListaTermene;
    String FTip;
    int32_t FSemnificatie = 0;
    TObligPIF *FOwner = nullptr;
    bool Scadenda_LDOM = false;
    std::unique_ptr<TMemTable> FGeneral, FObligPIF;
    std::unique_ptr<TMemTable> ObligPIFAfisat;
    int32_t IndexTermene = 0;
    // the terms grid (none for elements made without terms; the editor's own tests give theirs)
    TMemTable *Termene = nullptr;
    bool flgFromTermen = false, flgFromZile = false, fSkipTermenDataChange = false, fTermenCriticalOperation = false,
         flgSkipDataChange = false, ModificareManuala = false;

    void RefreshClone();
    void CheckValoriElement(bool FromJurnal, bool &AbortSaveDoc);
    void DoSetCodPart();
    void DoSetSplitTVA();
    void DoSetGratie();
    void DoSetMajorari();
    void DoSetModPlataImplicit();
    void DoSetMoneda();
    void DoSetExclusPlata();
    void DoSetFaraReg();
    void DoSetCurs();
    void DoSetDataReferinta();
    void DoSetZileImplicite();
    void DoAnuleazaObligatii();
    void LoadTermene(bool MakeLink);
    void LoadRepartizareTermene();
    void ResetTotalElement() { FTotaluri.clear(); }
    // Writes one field of every row of a working copy, when rows may change.
    void Propaga(TMemTable *Copie, int Pozitie, const Variant &Valoare);
    void ResetListaTermene() { FListaTermene.clear(); }

    // ---- terms support (the due-dates editor and the windows) ----
    void GetTermene();
    void SetTermeneFromLista(const TListaTermene &Lista);
    virtual bool TermeneValide();
    virtual bool ValideazaValoare();
    virtual bool ValideazaProcent();
    virtual double SumaValori() const;
    virtual double SumaProcente() const;
    virtual double GetRestValoare() const;
    virtual double ValoareTotala() const;
    double ValoareTotalaTVA() const;
    // The reference date of the due dates; for supplier obligations with month-end terms, the month's last day.
    virtual TDateTime DataReferinta() const;
    virtual bool AreDataReferinta() const;
    virtual int32_t ZileImplicite() const;
    // The document is being added or edited (or the element serves the generator).
    virtual bool DocumentInEditare() const;
    virtual void NewObligFromTermen();
    virtual void DeleteObligFromTermen();
    virtual void SetObligFieldsFromTermenFields(TDataSet *aTermenCursor, const std::vector<int> &FieldsList);
    virtual void ValoareObligFromProcent(double ValImplicita);
    virtual bool ObligatiiStinse(bool Mute);
    void ScadentaDataChange(TObject *Sender, TField *Field);
    void AtentionareTermenInvalid();

    // ---- queries of the save checks ----
    bool ObligatiiNegative();
    int32_t IConturi();
    void AjusteazaDiferenta(double Diferenta);
    virtual bool Valid_Neconcord_Stingeri_Oblig();
    bool CanDeleteOblig(TDataSet *ObligPIF) const;
    int32_t IContImplicit() const;
    int32_t NetState() const;
    double AnalizaSplitTVA(double aValTVA, double aVAL) const;

    // Filters a working copy by the meaning (and, when given, one due term).
    void FiltruSemnif(TDataSet *D, const String &Extra = String()) const;

protected:
    // Shared by the editor's tests: an element without working copies.
    TObligPIFElement() = default;

private:
    void CreeazaCopii();
    void EliberareCopii();
    void OnGeneralNewRecord(TDataSet *DataSet);
    void OnObligNewRecord(TDataSet *DataSet);
    void BeforeInsertObligPIFAfisat(TDataSet *DataSet);
    void FiltruTermen();
    void ValoareSiTVA(const TGrupareOblig &T, double &Valoare, double &TVA) const;
    void CheckObligFurnClient(bool &AbortSaveDoc);
    void AppendOblig(const TGrupareOblig &T, bool RepartizarePeTermene);
    void CheckStergeri(bool &AbortSaveDoc);
    void AjusteazaDiferentaValDoc();
    void CheckAvansFurnClient(bool &AbortSaveDoc);
    double GetTermenGarantie(const String &ProcTVAAvans, int32_t ICont) const;
    void CheckStergeriAvansuriExt(bool &AbortSaveDoc);
    void DoDistribuieValoare(double TermenGarantie);
    std::unique_ptr<TMemTable> FTermene;
    double FValoare = 0, FTVA = 0;
};

// Every row of the dataset as it is filtered, from the last to the first (bookmarks: the walk survives edits).
void PeRanduriInvers(TDataSet *D, const std::function<void(TDataSet *)> &Fn);

// The due dates of a document always need splitting again.
bool NeedRepartizare(const String &InfoRepartizare);

// Rows of the meaning in a document's obligations, whatever their filter.
bool AreObligatii(TDataSet *ObligPIF, int32_t Semnificatie);
