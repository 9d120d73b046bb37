#pragma once
// The discount engine of a document's lines: discount and surcharge lines ("G" on the group of article lines
// before it, "T" on all article lines before it) spread into the unit prices of the articles they act on, their
// values and VAT recomputed, and the small questions the line forms ask. The engine walks clone cursors of the
// lines so the form's cursor stays put; after changing a unit price it raises the form's data-change handler for
// the price, value and VAT columns and lets the form recompute the line.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/rtl/DateTime.h"

class TDataSet;
class TDataSource;
class TField;
class TMemTable;
class TControl;
class TQlvDBSQLTable;
class TValidareCont;

// The kinds a choice of the discount dialog maps to (choice mod 2 for the base, the taxes dialog uses all five).
extern const QChar DiscTipuri[5];

class TDiscountObj : public TObject
{
public:
    using TDataChange = std::function<void(TObject *Sender, TField *Field)>;

    // Each engine's constructor reads its own constants (InitConstante of its class). A failure while building
    // passes on; nothing half-built is left behind.
    TDiscountObj(TDataSource *aSursa, TDataChange DataChangeEvent);
    ~TDiscountObj() override;

    // The default account of discount lines with an account (constant "CDiscountNIR" of the working month).
    virtual void InitConstante();
    // Spreads the discounts without an account into the unit prices and sets each article's coefficient.
    virtual void ModificaPreturi();
    // Value and VAT of every "G" and "T" line, running or on the gross value.
    virtual void ModificaValoriLiniiDisc();
    // The value the current discount line acts on (the lines before it, back to its group's first article).
    virtual double GetValTotGrup();
    // "Discount" <-> "Majorare" in the description as the percentage's sign says.
    virtual void SetDenDiscount();
    // The kind (and account) of a discount line chosen by the user, then its percentage; true when written.
    // DoarTipul 0..254 skips the dialog and is taken as the choice.
    virtual bool SelectTipDiscount(TControl *AlignControl, TValidareCont *ValidareCont, bool Adaugare,
                                   int DoarTipul = -1);

    void CreazaClona();
    void ElibereazaClona();
    void FilterManDataSets();
    void DoDataChange(int aField);
    bool SuntDiscouturiPeLinie();
    bool SuntLiniiDiscount();
    bool SuntLiniiDiscountExt();
    bool ModificareCampDiscount(TField *Field) const;
    static double GetUnitar(double p) { return (p + 100) / 100; }
    static QChar TipDiscount(const String &TipLinie);
    void SetLinieDiscount(const String &TipLinie, int32_t CodCont, const String &SimbolCont, bool Adaugare,
                          int32_t CodCriteriu);
    void CalculDiscountTotal(bool DistribValTransf = false);
    void ModificaPreturiEmulare();
    // Offers to copy the current line's percentage of column aFieldIdx to every following article line.
    void Multiplica_AdDim(int aFieldIdx, const String &DenMarire, const String &DenDimin);

    bool PrelucrareGlobala() const { return FPrelucrareGlobala; }
    // A run of the owner's over many lines: no recalculation per changed field meanwhile.
    void SetPrelucrareGlobala(bool v) { FPrelucrareGlobala = v; }
    int32_t ContDiscount() const { return FContDiscount; }
    void SetContDiscount(int32_t v) { FContDiscount = v; }
    int32_t ContMajorari() const { return FContMajorari; }
    void SetContMajorari(int32_t v) { FContMajorari = v; }
    std::function<void(TDataSet *)> OnCoefDiscMajChanged, OnPURealChanged;

    TDataSet *Table() const { return FTable; }
    TMemTable *Clone() const { return FClone; }

    int32_t fld_TipLinie = -1, fld_DenDiscount = -1, fld_DenUM = -1, fld_Cont = -1, fld_SimbolCont = -1, fld_PU = -1,
            fld_Cant = -1, fld_Valoare = -1, fld_TVA = -1, fld_PretOrig = -1, fld_AdDim = -1, fld_ProcDisc = -1,
            fld_CoefDiscMaj = -1, fld_LikiStoc = -1, fld_Roto = -1, fld_ValDiscPret = -1, fld_PUReal = -1,
            fld_ProcTVA = -1;
    bool SkipPretOrig = false;
    bool inProcess = false;
    bool TVANull = false;
    bool ValBrutFaraAdDim = false;
    bool ModificareDiscount = false;
    int32_t LinieModificareDiscount = 0;
    bool SkipTestAnalizaLinii = false;
    int32_t LastIndexLocal = 0;
    int32_t TipDoc = 0;
    bool NeedRotunjirePret = false;
    bool DiscountEmulare = false;
    String sDenAdDim = "AdDim";
    bool FDiscManualBrut = false;
    bool FForceCalculDiscount = false;

protected:
    // The taxes engine answers true: its lines are always worth a pass and describe themselves.
    virtual bool EsteMotorTaxe() const { return false; }
    // Gross mode of the discount line under the clone (the sales engine also asks the criterion).
    virtual bool LinieInModBrut();
    // The sales engine describes a line of a criterion; false: the base describes it by kind.
    virtual bool DescrieLinieCriteriu(int32_t CodCriteriu) { return false; }
    // Asked by CalculDiscountTotal(true) before the passes; only the taxes engine spreads anything.
    virtual void DistribuieInainteDeCalcul() {}
    // The sales engine's customer rule replaces the two passes when it is on.
    virtual bool RegulaClientActiva() const { return false; }
    virtual void AplicaRegulaClient() {}

    TField *C(int32_t pos) const; // the clone's field, nullptr for -1
    TField *T(int32_t pos) const; // the lines' field, nullptr for -1
    double CV(int32_t pos) const; // the clone's value as a number, 0 for -1
    bool CloneLinieDiscount() const;
    String CloneTip() const;
    // FTable onto the clone's row.
    void PozitioneazaTabela();
    // The handler for the unit price, value and VAT of the line under the clone, with SkipPretOrig set.
    void NotificaPret();

    TDataSet *FTable = nullptr;
    TMemTable *FClone = nullptr, *FDiscRecords = nullptr, *FAdDimRecords = nullptr;
    TDataChange FDataChange;
    TDataSource *FSursa = nullptr;
    int32_t FContDiscount = 0, FContMajorari = 0;
    bool FPrelucrareGlobala = false;
    TQlvDBSQLTable *FDiscounturiBrute = nullptr;
};

// ---- the criteria package's answers ----
// True when the article object has a discount under the criterion for the analysed values (the class's value is
// used by criteria on classes); Procent negative for a discount, positive for a surcharge. A failing call is shown
// and counts as no discount.
bool ArtAreDiscount(int64_t Obiect, int64_t Criteriu, double Valoare, double ValoareClasa, int64_t TipSediu,
                    double &Procent);
bool ArtAreDiscountExt(int64_t Obiect, int64_t Criteriu, double Valoare, double ValoareClasa, const String &DataRef,
                       int64_t TipSediu, double &Procent);
// The criterion's discount under which the article falls (DataRef "dd.mm.yyyy"); 0 when none or on any failure.
int64_t GetCodDiscountForCriteriu(int64_t Obiect, int64_t Criteriu, int64_t TipSediu, const String &DataRef);

// ---- the automatic discounts of sales documents ----

enum TTipDiscount
{
    discLinie,  // separate discount lines
    discColoana // a percentage column on each article line
};
enum TColoanaDisc
{
    colDiscount,
    colAdDim
};
struct RecDiscGrupat
{
    int32_t CodCriteriu = 0;
    double Procent = 0;
};

class TDiscountIesObj : public TDiscountObj
{
public:
    TDiscountIesObj(TDataSource *aSursa, TDataChange DataChangeEvent);
    ~TDiscountIesObj() override;

    // Discount and surcharge accounts of invoices ("CDiscountFact", "CMajorareFact"; no surcharge account: the
    // discount account).
    void InitConstante() override;

    // The working lists a gathering fills, in the order things were found.
    struct TLinie
    {
        String Cheie;            // line key
        std::vector<String> Disc; // discount keys (line mode)
    };
    struct TGrupDisc
    {
        String Cheie;              // discount key
        std::vector<String> Linii; // line keys
    };
    struct TColoana
    {
        String Criteriu; // plain decimal text
        std::vector<std::pair<String, double>> Linii; // line code as plain text, percent
    };
    std::vector<TLinie> FLiniiDoc;
    std::vector<TGrupDisc> FListaDisc;
    std::vector<TColoana> FListaDiscColoana;
    std::vector<std::pair<String, RecDiscGrupat>> FListaDiscGrupate;
    std::vector<String> FPromo1Ies1Link;

    void EmptyListaLiniiDoc() { FLiniiDoc.clear(); }
    void EmptyListaDisc() { FListaDisc.clear(); }
    void EmptyListaDiscGrupate() { FListaDiscGrupate.clear(); }
    void EmptyListaDiscColoana() { FListaDiscColoana.clear(); }

    // "00000000000000000005", "-0000000000000000005".
    static String CodLinieStr(int64_t CodLinie);
    // The criterion right-aligned in 20 characters and the percent in 7 with 2 decimals.
    static String CheieDiscount(int32_t Criteriu, double Procent);
    void AddLinieDoc(int64_t CodLinie, int32_t Criteriu, double Procent);
    void AddDiscount(int64_t CodLinie, int32_t Criteriu, double Procent);
    void AddDiscColoanaExt(int64_t CodLinie, int32_t Criteriu, double Procent);
    // The percent recorded in column mode for a criterion and line; false when none.
    bool ProcentColoana(int32_t Criteriu, int64_t CodLinie, double &Procent) const;

    // The partner's criteria in their order of application.
    void PreiaCoduriDiscPart();
    void MakeCriteriiCursor();
    void MakeExceptiiCursor();
    double GetVolTranzForDiscount(int64_t CodDoc, int32_t TipDoc, int32_t TipAnaliza);
    int32_t GetModAplicProcDisc();
    // Finds every automatic discount of every line into the working lists; the document is not touched.
    void PreiaDiscounturiAutomate(TTipDiscount TipDisc);

    std::vector<int32_t> FCategDiscPart;
    bool FPromotieStilNou = false;
    double FValoareArticol = 0, FVolumTranzactii = 0, FCantitateFacturata = 0, FValoareFacturata = 0,
           FValoareDocument = 0, FDistantaClient = 0;
    int32_t FZilePlata = 0;
    int64_t FCodPart = 0, FCodLocatie = 0, FTipSediu = 0;
    TDateTime FDataReferintaDoc;
    int64_t DoarArticolul = 0;
    bool Puncte = false;
    double TotalPuncte = 0;
    int32_t fld_CodLinie = -1, fld_Obiect = -1, fld_CodCriteriu = -1, fld_Paritate = -1, fld_Clasa = -1,
            fld_DataRef1 = -1, fld_CodPromo1 = -1, fld_CodLinieRetur = -1, fld_Promotionat = -1;
    bool SkipLiniiReturFact = false;
    TColoanaDisc ColoanaDisc = colDiscount;
    TDataSet *LinkTable = nullptr;
    bool DePeComanda = false, DelegatPropriu = false;
    int64_t ModServire = 0, CodClasaPart = 0, CodPartRetail = 0;
    bool RetailOffline = false;
    int64_t CodPostRetail = 0;
    int32_t ValCuTVA6 = 0;
    bool inDiscountAutomat = false, ExclusPretPromo = false, ExclusDiscountPromo = true, CheckMaxDiscPromo = false,
         DiscColAgregat = false, DiscountBrelmont = false;

    TQlvDBSQLTable *CriteriiCursor() const { return FCriteriiCursor; }
    TQlvDBSQLTable *Exceptii() const { return FExceptii; }

    // ---- applying the discounts ----
    using TNotify = std::function<void(TObject *Sender)>;
    TNotify AfterDiscAutomatApplied, BeforeApplyDiscount, AfterApplyDiscount;
    // Manual discounts remembered while a run cancels the automatic ones: line code as text, value.
    std::vector<std::pair<String, double>> *DiscountManual = nullptr;
    // Cancels the automatic discounts, gathers them again and places them in the mode asked.
    void CalculDiscounturiAutomate(TTipDiscount TipDisc, bool FaraMesaj);
    String GetDenCriteriu(int32_t CodCriteriu);
    // Orders the lines so that lines of common discounts stand together; items are line keys or "G"/"T" +
    // discount key. Consumes FListaDisc and FLiniiDoc.
    void GrupeazaDiscounturi(std::vector<String> &ListaIesire);
    // Rebuilds the lines from an output list of the grouping; every line of the table stays.
    void RefaLiniiDinLista(const std::vector<String> &ListaIesire, bool DoarContDiscount);
    bool xDiscManual();
    bool SuprascriuDiscManual();
    void AnuleazaDiscounturi(TTipDiscount TipDisc);
    bool SelectTipDiscount(TControl *AlignControl, TValidareCont *ValidareCont, bool Adaugare,
                           int DoarTipul = -1) override;
    void AdaugaLinieDiscountValoric(QChar Tip, double valoare);
    void ModificaPreturi() override;
    double RecalculCoefDiscMaj(double aPretOrig);
    void CalculDiscountBrelmont();
    void OptimizeazaAplicareDiscLinie();

protected:
    bool LinieInModBrut() override;
    bool DescrieLinieCriteriu(int32_t CodCriteriu) override;
    bool RegulaClientActiva() const override { return DiscountBrelmont; }
    void AplicaRegulaClient() override { CalculDiscountBrelmont(); }

private:
    void CitesteConstante();
    struct TStareColectare;
    void CheckDiscount(TStareColectare &s, int64_t Obiect, int32_t Criteriu, double Valoare);
    bool ConditieComanda(int64_t CodLinie);
    // promotions read the new way
    void GetPromotiiActive(TStareColectare &s);
    void GetInfo_For_PromoOptionale(TStareColectare &s);
    bool ArticolPromotionalExt(TStareColectare &s, int64_t Art, double &Disc, int64_t &CodPromo1);
    bool ArticolPromotionalStilNou(TStareColectare &s, int64_t Art, double &Disc, int64_t &CodPromo1);
    bool ArticolPromoOptional(TStareColectare &s, int64_t Art, double &Disc, int64_t &CodPromo1);
    bool ArticolPromoPachet(TStareColectare &s, int64_t Art, double &Disc, int64_t &CodPromo1);
    void MemoDiscPromo(TStareColectare &s, double Disc, int64_t CodPromo1);
    void CantitatiUnitare(TStareColectare &s);
    void CheckConditiePretMinim(TStareColectare &s);
    bool AreZiuaDeNastere();

    TQlvDBSQLTable *FCriteriiCursor = nullptr, *FExceptii = nullptr;
    // applying the discounts
    struct TDiscLinie
    {
        int32_t Tip = 0; // 0 total, 1 group
        double Procent = 0;
        bool PeBrut = false;
    };
    std::vector<TDiscLinie> FListaDiscountLinie; // in key order: the group's, then the total ones
    void AnuleazaDiscounturiExt(TTipDiscount TipDisc, bool PastreazaTaxe);
    // groups, rebuilds and raises AfterDiscAutomatApplied (also on a failure)
    void PuneLiniileGrupate(bool DoarContDiscount);
    void PuneDiscPeColoana();
    int32_t ConstantaSuprascriu();
};

// ---- discount articles and off-invoice discounts ----
bool EsteArtDiscPrimVol(int64_t Obiect);
bool EsteArtDiscAcVol(int64_t Obiect);
bool EsteArtDiscPrimTer(int64_t Obiect);
bool EsteArtDiscAcTer(int64_t Obiect);
bool EsteArtDiscPrimCant(int64_t Obiect);
bool EsteArtDiscAcCant(int64_t Obiect);
// The article object stands for a discount received or granted (it must come from a contract).
bool EsteArtDiscPeObiecte(int64_t Obiect);
// The discount article chosen among those of the partner's contracts valid at the document date; 0 for none
// (Den then keeps its text when there are no contract articles, and is cleared when the user chose none).
int64_t ArtDiscountContract(TControl *AlignControl, int32_t TipDoc, TDateTime DataDoc, int64_t Part, int64_t Obiect,
                            String &Den);
// Rebuilds the off-invoice discount records of a sales invoice from its header, lines and records table.
void CompleteazaIesDisc_OFFINVOICE(TDataSet *IesTable, TDataSet *Ies1, TDataSet *IesDisc);

// ---- customs taxes, excises and transport ----

enum TTipDistribTransp
{
    tDistribValoric,
    tDistribMasa,
    tDistribVolum
};

// The engine of customs imports: "X" customs tax, "A" excise and "C" commission lines act on the articles of
// their group with a positive percentage; transport and insurance go into each article's surcharge.
class TTaxeAccizeObj : public TDiscountObj
{
public:
    TTaxeAccizeObj(TDataSource *aSursa, TDataChange DataChangeEvent);

    // The default accounts of the three kinds ("CTaxaVama", "CComisionVama", "CAccizeVama").
    void InitConstante() override;
    void ModificaPreturi() override;
    void ModificaValoriLiniiDisc() override;
    // The articles of the current charge line's group, charge lines left out.
    double GetValTotGrup() override;
    // The same plus the charge lines above the current one in its block: what an excise acts on.
    double GetValTotGrupPtrAccize();
    void SetDenDiscount() override;
    bool SelectTipDiscount(TControl *AlignControl, TValidareCont *ValidareCont, bool Adaugare,
                           int DoarTipul = -1) override;
    // Transport and insurance as every article's surcharge; a line without mass (volume) under that key stops
    // everything with a warning before any line changes.
    void DistribTranspAsigVal();

    bool TaxeIncluse() const { return FTaxeIncluse; }
    void SetTaxeIncluse(bool v) { FTaxeIncluse = v; }
    bool TVAVama() const { return FTVAVama; }
    void SetTVAVama(bool v) { FTVAVama = v; }
    double ValDoc() const { return FValDoc; }
    void SetValDoc(double v) { FValDoc = v; }
    double ValTransport() const { return FValTransport; }
    void SetValTransport(double v) { FValTransport = v; }
    double ValAsigurare() const { return FValAsigurare; }
    void SetValAsigurare(double v) { FValAsigurare = v; }
    TTipDistribTransp TipDistribuire() const { return FTipDistribuire; }
    void SetTipDistribuire(TTipDistribTransp v) { FTipDistribuire = v; }
    int32_t ContTaxaVama() const { return FContTaxaVama; }
    int32_t ContComisionVama() const { return FContComisionVama; }
    int32_t ContAccizeVama() const { return FContAccizeVama; }

    int32_t fld_Masa = -1, fld_Volum = -1, fld_Paritate = -1;

protected:
    bool EsteMotorTaxe() const override { return true; }
    void DistribuieInainteDeCalcul() override { DistribTranspAsigVal(); }

private:
    double ValoareArticol() const; // the clone's line at original price with its surcharge
    double ValoareCheie() const;   // the clone's line's mass or volume, all units
    double ValGrup(bool CuLiniiTaxe);

    bool FTaxeIncluse = false;
    bool FTVAVama = false;
    double FValDoc = 0, FValTransport = 0, FValAsigurare = 0;
    TTipDistribTransp FTipDistribuire = tDistribValoric;
    bool FCerContInVama = false;
    int32_t FContTaxaVama = 0, FContComisionVama = 0, FContAccizeVama = 0;
};
