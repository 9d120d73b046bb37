#pragma once
// Re-pricing the stock of the articles a goods receipt brings at a new selling price: the price-change document
// (an internal movement of type 13) that takes each old remainder out at its old price and puts it back at the
// new one, the choice of the management units whose stock is re-priced, and the receipt's prices written into
// the article price list (PRETM).

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCarnetDoc;
class TDataSet;
class TGenerareMiscariInterne;
class TMemTable;

// A batch of receipts re-priced in one go: no message is shown and no document opened; Raspuns answers both
// "set the new prices in the price list?" questions; an article already handled is not written again.
struct TBulkModiPret
{
    TStringList Articole;
    int32_t Documente = 0;
    bool Raspuns = false;
};

// Nir: the receipt headers of the document (column 0 the receipt's code, 2 the transfer's code, 7 its
// management unit); NirStoc: its stock lines (column 1 the receipt's code). Only the management units written
// into TMP_MANEVRA are re-priced.
void ModiPretDePeNIR(int64_t CodIntr, TDateTime DataDoc, TDataSet *NirStoc, TDataSet *Nir,
                     TBulkModiPret *BulkModiPret = nullptr);

// Lets the user tick the management units of the subunit that hold stock of the document's articles and writes
// their codes into TMP_MANEVRA; aborts silently when there is none or the user cancels. TipNir 12 or 13: a
// transfer or price-change note.
void SetListaGestModiPret(int32_t TipNir, int64_t CodDoc);

// The receipt's prices into the price list of the session subunit, for the lines whose accounting type takes
// price differences.
void DoPretNouDinNirstoc(TDataSet *NirStoc, TDataSet *Nir, TBulkModiPret *BulkModiPret = nullptr);

// Opens the generated price-change document in the transfer window, for viewing.
void AfiseazaModiPret(int64_t CodTransf);

// Queues the article's prices of the subunit for the retail workstations.
void MemoModifPretRetail(int64_t aCodObiect, int64_t aCodSubunit);

// The price category of a management unit ("NGEST", "CODGEST") or subunit ("NSUBUNIT", "CODSUBUNIT") when it
// holds prices with or without VAT, else 0.
int64_t GetCodCatPret(const String &Tabela, const String &Camp, int64_t Cod);

// ---- the steps of ModiPretDePeNIR, open to the receipt forms' batch and to checks ----
// The receipt condition: the receipts of the input document, or of the transfer.
String ConditieNirModiPret(int64_t CodIntr, bool DinTransfer);
// False (after the error, unless in a batch) when an article with price differences is on the receipt at two
// prices; its name goes into DenArticol.
bool PretAchizitieUnic(const String &ConditieNir, TDateTime DataDoc, TBulkModiPret *BulkModiPret,
                       String *DenArticol = nullptr);
// The stock lines (one row per serial row) of the receipt's articles still held at another price, received on
// or before the receipt, in the units of TMP_MANEVRA of the subunit; ordered by article and stock line.
void CandidatiModiPret(const String &ConditieNir, TDateTime DataDoc, int64_t Subunit, TMemTable &Candidati);

// The price-change document the candidates make: one line per article (the summed remainders at the new price),
// one receipt per management unit, and per old stock line its deliveries with their new stock lines: one for a
// line without serials; for a line with serials one per serial row, each with the serial's own remainder within
// what the line holds, the line's remainder left beyond them on one without a serial.
struct TModiPretLivrare
{
    int32_t Linie = 0;    // index in Linii
    int32_t Receptie = 0; // index in Receptii
    int32_t Rand = 0;     // the candidate row (1-based) the delivery's other values come from
    int64_t CodNirStoc = 0, CodNirSer = 0;
    double Cant = 0, RestUM1 = 0, RestUM2 = 0, PretVechi = 0, PretAchiz = 0;
    double PretTotal = 0; // the price of the delivery total: the old one from a receipt, the new one from the card
    int64_t TipSerie = 0; // of the new stock line; a serial row is written when it is above 0 and there is a serial
};
struct TModiPretLinie
{
    int64_t CodObiect = 0;
    double PretNou = 0, Cant = 0, Valoare = 0;
};
struct TModiPretPlan
{
    std::vector<TModiPretLinie> Linii;
    std::vector<TModiPretLivrare> Livrari;
    std::vector<int64_t> Receptii; // management units
    double Valoare = 0;
    bool ValoareLinii = true; // each line also carries its value
};
TModiPretPlan PlanModiPret(TDataSet &Candidati);

// The article card's price change of one subunit: one line of the article at its new default price, and per
// stock row (one per serial row, each with its own remainder) a delivery at the old price, the total at the new.
// Stoc: the card's stock rows, with the candidates' column names and PRET, ADAOS for the old price and the cost.
TModiPretPlan PlanModiPretArticol(TDataSet &Stoc, int64_t CodObiect, double PretNou);

// The number-book row of a price-change document: "CarnetDoc", "NrDoc", "SeriaDoc" of its book (type 13) and
// "CarnetLivr", "NrLivr", "SeriaLivr" of its delivery's (type 40), one row, the two books bound to it.
struct TCarneteModiPret
{
    TCarneteModiPret();
    ~TCarneteModiPret();
    std::unique_ptr<TMemTable> Tabela;
    std::unique_ptr<TCarnetDoc> Doc, Livr;
};

// The one writer of a price-change document: the plan's lines, deliveries, receipts, new stock lines and serials
// into the generator's working tables (its header already written), then the document value into the header.
// Candidati holds the rows the deliveries name; a column it lacks is left empty.
void ScrieModiPret(TGenerareMiscariInterne &Gen, TDataSet &Candidati, const TModiPretPlan &Plan, TDateTime DataDoc);
