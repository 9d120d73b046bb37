#pragma once
// The weighing-and-analysis ticket's window: the quality arithmetic (the twenty grain indices of the article's
// standard, the own and the receiver's analysis, their excesses and contract deviations, the deductions the firm
// writes as formulas in its constants, the useful quantity at and off standard, the price at standard), the kind and
// its counterpart, and the weighing records the ticket takes offline, locked, linked and released.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/rtl/Strings.h"

#include <array>
#include <cstdint>
#include <memory>

class TDataSet;
class TDBBCAR;
class TField;
class TMemTable;
class TQlvDBDataConnection;
class TSelectArtObj;
class TQlvDBDataSource;

// One grain quality index: its index field, the ticket's standard, analysis and receiver columns, the article
// standard's column and the grid caption
struct TIndiceCalitate
{
    const char *Camp, *Stas, *Analiza, *Client, *NArtObj1, *Titlu;
};
// The twenty indices in their fixed order (order n = index n - 1 = contract parameter n)
const std::array<TIndiceCalitate, 20> &IndiciCalitate();

class TFrmBCAR : public TQlvDBEditForm
{
public:
    // Over the ticket module (the module's EditForm while the form lives); without one the owner hands in the
    // ticket's table and its contract's quality rows
    explicit TFrmBCAR(TComponent *AOwner, TDBBCAR *Modul = nullptr);
    ~TFrmBCAR() override;
    String ClassName() const override { return "TFrmBCAR"; }

    TDBBCAR *DM = nullptr;
    TDataSet *BCARTable = nullptr;
    TDataSet *ContractXX = nullptr;
    // the ticket was taken into a document
    bool Preluat = false;
    bool skipSelArt = false, lockCantBruta = false;

    // A field of the ticket changed (nothing without a field)
    void BaseDSDataChange(TField *Field);
    // The currency of the ticket's contract line and its rate at the ticket's date (1 without a currency)
    void MonedaDinContract();

    // The counterpart of the ticket's kind (partner, producing warehouse or subunit) and the date are present;
    // asks otherwise
    bool TestContrapartida();
    // The weighings' destination of a ticket kind (-1 for an unknown kind)
    static int32_t TipDestinatie(int32_t TipBCAR);
    // The offline take-over: the delivery-notes view of the ticket's article and counterpart, the chosen weighing
    // taken
    void BPrelClick(TObject *Sender);
    // The chosen article becomes the weighed one and the ticket's, with its default warehouse and location
    void OnSelectArt(TDataSet *Art);
    std::unique_ptr<TSelectArtObj> SelArt;
    // An offline weighing chosen in the delivery-notes view (CodCantar, NrAviz, CodObiect, Total_Kg, Tara_Kg,
    // Net_Kg): locked for the user and its weights taken; refused when another user holds it or a document took it
    bool PreiaAviz(TDataSet *Aviz);
    // The lock and link statements of a weighing record; the lock answers whether the user now holds it
    bool LOCK_AvizCantar(int64_t CodCantar);
    void LINK_AvizCantar(int64_t CodCantar, int64_t CodBCAR);
    void UNLINK_AvizCantar(int64_t CodCantar, int64_t CodBCAR);
    void QlvDBDefNavigatorToolbar1AfterOperation(TObject *Owner, TQlvDBNavigatorOperation Operation);

    std::unique_ptr<TMemTable> setIndici, setIndiciClient;
    TQlvDBDataSource *srcIndici = nullptr, *srcIndiciClient = nullptr;
    bool skipDataChange = false, skipCantUtilaClient = false;
    int32_t An = 0, Luna = 0;

    // One deduction by the constant of that symbol; 0 for an empty or unusable formula
    double CalculeazaScaz(const String &Simbol, double Brut, double Net, double Analiza, double Stas);
    double CalculeazaCantUtila(double Brut, double Net, double UmidA, double UmidS, double StraineA, double StraineS,
                               double HectoA, double HectoS, double SparturiA, double SparturiS, double UleiA,
                               double UleiS, double ProteinaA, double ProteinaS, double ToxiceA, double ToxiceS,
                               double GlutenA, double GlutenS, double Pierderi, bool Stas);
    void ResetIndici();
    void UmpleIndiciStas();
    void UmpleIndiciAnaliza();
    void CalculeazaIndiciDepasire();
    void CalculeazaIndiciDepasireClient();
    void CalculeazaCantUtilaClient();
    void TransferaIndici();
    void CalculeazaPretlaSTAS();
    // The value of an index field in a row (Idx 0 STAS, 1 ANALIZA, 2 DEPASIRE, 3 DEP.CONTR.) of a table; 0 missing
    static double Valoare(TMemTable *Tabel, int Idx, const String &Camp);

private:
    bool InEditare() const;
    // The partner's locations (the partners module's view, held by the form)
    TDataSet *LocatiiPartener();
    bool partModul = false, cantarModul = false;
    TQlvDBDataConnection *DCAviz = nullptr;
    void Scrie(TMemTable *Tabel, int Idx, const String &Camp, double Valoare);
    void Depasiri(TMemTable *Tabel);
    double CantUtila(TMemTable *Tabel, double Brut, double Net, bool Stas);
};
