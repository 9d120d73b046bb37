#pragma once
// The posting object of output documents: per delivery row the stock leaving, the customer, custody and discharge
// entries and the row's taxes; the service, discount and advance lines; invoices for earlier delivery notes; and the
// move of a row to another management unit or article type, which the transfer engine also calls.

#include "documents/posting/cbaseInt.h"

#include <cstdint>

class TToolsIes : public TToolsIntr
{
public:
    TToolsIes(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
        : TToolsIntr(aIOConst, aDBModule, RefacereObj, aKConst)
    {
    }

    bool GetStocValues(TDocsKind Tip) override;
    bool DoJurnStoc(TDocsKind Tip) override;
    bool DoLinieServiciu() override;
    bool DoLinieDiscount() override;
    bool DoFacturaLaAviz() override;
    // Excise and the two taxes of the current row, those withheld at source left out.
    bool DoLiniiTaxe();
    // The current row from the sending side (ValDest, plain nests, GestiuneSursa) to the receiving side (ValDest_I,
    // the _I nests, Gestiune).
    bool DoTransfer();

protected:
    // A delivery note of goods left in custody (header column 59 is 1 or 2).
    bool AvizCustodie() const;
    int64_t TipTranzactie() const;
    // A nest of the row's article type (kind 3) at the column.
    void PeTip(TContNestObj *n, int64_t TipIOArt, int32_t Col);
    void Literal(TContNestObj *n, int64_t Cont);
    // The row's nests of its article type: the stock account at ColStoc, its differences, expense and revenue.
    void NesturiTip(int64_t TipIOArt, int32_t ColStoc);
    bool Pb(TContNestObj *D, TContNestObj *C, double V, int64_t aGest, double DataCurs = 0);
    // D/C on the side: through the inter-subunit accounts when the split journal meets another subunit.
    bool PeSubunitati(int Latura, TContNestObj *D, TContNestObj *C, double V, int64_t aGest);
    // The sending side's registration value of Cant units, its mark-up and unchargeable VAT (ValAchiz set).
    void ValoriAdaosSursa(double Cant);

private:
    // The line discount V between the customer and the discount account: an expense account takes it negated.
    bool Reducere(TContNestObj *Part, double V, int64_t aGest);
    void ReloadPUSursa();
    // A monetary report's discount-distribution article: its weight by VAT rate, or the report's discount shares
    // taken off its price and VAT; the price discount taken.
    double DiscountRepartizat(double &TVA, double Cant, int64_t Cont);
    // The firm's VAT rate whose band holds TVA over V (Rata, truncated, when V is 0).
    int32_t ProcTVAEvaluat(double V, double TVA, double Rata) const;
    bool DoProvizion();
    bool DoConsum(bool Invers, int64_t aGest);
    bool DoInregistrariClient();
    bool DoDescarcareG();
    void CheckCentreCostBC(bool Salveaza);
    // The line's value V in the weights the document's later discounts spread by.
    void Ponderi(double V);
    bool PutInBookClient(int Pozitie, TContNestObj *D, TContNestObj *C, double V);
    bool TVAClient(double V);
    // ---- service and discount lines ----
    bool PutInBookServ(int Latura, TContNestObj *D, TContNestObj *C, double V, TContNestObj *D1, TContNestObj *C1,
                       double V1);
    bool DoCheltServ();
    bool DoLeasing();
    bool PutInBookDisc(int Latura, TContNestObj *D, TContNestObj *C, double V, int Latura1, TContNestObj *D1,
                       TContNestObj *C1, double V1);
    bool PutInBookaDisc(bool PerecheTVA, int Latura, TContNestObj *D, TContNestObj *C, double V, int64_t aGest);
    void CalcValFaraDiscount(double V);
    // ---- invoices for delivery notes ----
    bool DoAvizCustodie();
    bool DoDifCursAviz();
    // ---- transfers ----
    bool StornoTransfer() const;
    bool PutInBookINVERS(TContNestObj *D, TContNestObj *C, double V, int64_t aGest, double DataCurs);
    bool PutInBookStorno(TContNestObj *D, TContNestObj *C, double V, int64_t aGest, double DataCurs);
    bool RezolvaProvizion();

    bool FaraTVACole = false, FaraTVADed = false;
};
