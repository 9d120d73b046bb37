#pragma once
// The weighing-and-analysis ticket's quality arithmetic: the twenty grain indices of the article's standard, the own
// and the receiver's analysis, their excesses and contract deviations, the deductions the firm writes as formulas in
// its constants, the useful quantity, the useful quantity at standard and the price at standard.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"

#include <array>
#include <cstdint>
#include <memory>

class TDataSet;
class TMemTable;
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
    explicit TFrmBCAR(TComponent *AOwner);
    ~TFrmBCAR() override;
    String ClassName() const override { return "TFrmBCAR"; }

    // Stand-in: BCARDB: the ticket's data module (BCARTable over TMP_BCAR, ContractXX) is not built; the owner hands
    // in the ticket's table and the quality rows of its contract line
    TDataSet *BCARTable = nullptr;
    TDataSet *ContractXX = nullptr;
    // the ticket was taken into a document
    bool Preluat = false;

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
    void Scrie(TMemTable *Tabel, int Idx, const String &Camp, double Valoare);
    void Depasiri(TMemTable *Tabel);
    double CantUtila(TMemTable *Tabel, double Brut, double Net, bool Stas);
};
