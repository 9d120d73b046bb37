#pragma once
// The contract window: its invoicing of billing periods (the current schedule row, several periods on one invoice)
// and the invoice data it gives the document generator.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TAddNewDoc;
class TDataSet;
class TIesiriDB;
class TMemTable;
class TContractDB;

// Stand-in: sales/contracts/ContractFrm (the contract window): no form, controls or pages yet; the partner and
// currency lookups are the texts DenPartener and SimbolMoneda, the picker of periods is AlegeTermene
class TFrmContract : public TComponent
{
public:
    explicit TFrmContract(TComponent *AOwner);
    ~TFrmContract() override;
    String ClassName() const override { return "TFrmContract"; }

    // ---- the state the invoice commands leave for the invoice data
    TDateTime FDataFact = 0;
    String FObsFact;
    int32_t FCateContr = 0;
    bool flgFacturareMultipla = false;
    // one item per period: its months text, with the schedule row's CodContract2 as object
    std::unique_ptr<TStringList> FObsLunaAn;
    bool bFactAbObsDetalii = false, bFactAbObsRataCurs = false;
    // the periods offered by the multiple invoicing: CodContract2, Data, Suma, Sel
    std::unique_ptr<TMemTable> dsDefact;
    // what the partner and currency lookups show
    String DenPartener, SimbolMoneda;

    TContractDB *Modul() const;
    void CreateDSDeFact();
    // The partner's sales due days in the working month.
    int64_t GetScadentaV(int64_t CodPart);

    // ---- commands
    // Invoices the periods the commands chose (a customer invoice through the generator) and marks them invoiced
    // once the invoice is saved.
    void DoGenereazaFactura();
    // The generator's callback: the new invoice's header, lines and totals from the contract.
    void GenerareDateFactura(TObject *Sender);
    // "Facturare multipla": the open periods the user ticks, on one invoice.
    void bFacturareMultiplaClick(TObject *Sender);
    // "Facturare linie curenta": the current schedule row, or its invoice when it has one.
    void BFactAClick(TObject *Sender);

    // ---- what the window reads and shows, each replaceable
    // The generator's run: shows the output form on the new invoice; its key, or -1.
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaFactura;
    // The modal picker of periods over dsDefact; true when closed with OK.
    std::function<bool(TDataSet *Termene)> AlegeTermene;
    // A message: the text, its kind (0 warning, 1 error, 3 confirmation) and whether it asks Yes/No.
    std::function<bool(const String &Msg, int32_t Tip, bool DaNu)> Mesaj;
    std::function<void(int64_t CodDoc, int32_t TipDoc)> DeschideDoc;
    std::function<int64_t(const String &Simbol)> Constanta;
    std::function<String(const String &Simbol)> ConstantaText;
    std::function<void(int32_t &An, int32_t &Luna)> LunaLucru;
    std::function<double(int32_t Moneda, int32_t Banca, const String &Data)> Curs;
    std::function<int64_t(int64_t Subunitate)> SubunitateDoc;

private:
    struct TRulare;
    void CompleteazaMasterFactura(TIesiriDB *Ies, TRulare &R);
    void CompleteazaLiniifactura(TIesiriDB *Ies, TRulare &R);
    void LivrareStoc(TIesiriDB *Ies, TRulare &R, TDataSet *Linie);
    void SetCoeficientZILE(TRulare &R, TDataSet *Linie, int32_t Trecere, double &Coef, int32_t &Zile);
    double GetCantF(int64_t CodContract1);
    void UpdateFacturat(int64_t CodFactura);
    String ObsContract(int64_t Format) const;
};
