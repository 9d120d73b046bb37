#pragma once
// The offer chooser of a document: the lines of the partner's offers valid at the document's date, the quantities
// the user takes, and the chosen lines appended to the document's lines through the window's events (a lei
// document takes foreign-currency offers at the rate; a foreign-currency one only its own currency); the remarks,
// codes and agents of the offers taken are collected for the window.

#include "platform/db/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMemTable;
class TStringList;

class TESelArtOferta
{
public:
    TESelArtOferta(int64_t aTipDoc, int64_t aPart, TDateTime aDataRef, TDataSet *aMasterTbl, TDataSet *aDocTbl,
                   int64_t aTipObiect, int64_t aMoneda);
    ~TESelArtOferta();
    TESelArtOferta(const TESelArtOferta &) = delete;
    TESelArtOferta &operator=(const TESelArtOferta &) = delete;

    // The valid offer lines; none: "Nu sunt oferte valabile la data %s ..."; else the dialog, and on OK the lines
    // with a quantity taken appended to DocTbl.
    void DoSelectArtOfe();
    // The offer lines valid at FDataRef for the partner (and the header's location), chosen on the server into the
    // session's TMP_SelArtOfe, into Linii (Preluat 0); only the document's currency when "PrelOfeMonCmd" is 1.
    // For a lei document of kind 1, 2, 18, 19 or 20 the rates of the offers' currencies into Cursuri.
    void IncarcaLinii();
    // A document line per offer line taken (Preluat not 0, at least its minimum; negative for kinds 18 and 19), in
    // the offers' order, and the lists of what was taken. False, with nothing written, when a foreign-currency
    // document would take a line of another currency.
    bool GenereazaLinii();
    // A client offer's line taken of an article that cannot be invoiced refuses the selection
    // ("Nu poti prelua articole nefacturabile ## %s"); false then, and the dialog stays open.
    bool SelectiiValide();
    // "Necesar": every line's quantity from its article's need under limit rule Limita and minimum rule
    // LimitaMinima (see necesaroferta::Cantitate), at firm level or the session's subunit, the orders to the
    // suppliers in Exceptati left out.
    void CalculeazaNecesar(int Limita, int LimitaMinima, bool Firma);
    // The supplier-order generator's take-over without the dialog: the lines with a need under no limit, the
    // offer's minimum respected, written at once so that the caller finds them in DocTbl when this returns.
    void PreiaAutomatArt();
    std::vector<int64_t> Exceptati;
    // the last take-over number given (IdxPreluare); the quantities the code loads do not count
    int64_t LastIdxPreluare = 0;
    bool fSkipDataChange = false;
    // Whether a quantity taken of a line with that minimum becomes a document line.
    bool LiniePreluata(double Cant, double CantMin) const;
    // The rate the current line's price is converted at: its currency's row of Cursuri for a lei document, else 1.
    double CursLinie() const;

    // The offer side a document kind takes lines from: 51 supplier offers, 50 client offers, 0 none.
    static int32_t TipOferta(int64_t TipDoc);

    int64_t FTipDoc = 0, FTipOf = 0, FPart = 0, FCodLocatie = 0, FTipObiect = 0, FMoneda = 0;
    TDateTime FDataRef;
    TDataSet *MasterTbl = nullptr, *DocTbl = nullptr;
    TNotifyEvent FDoDeleteDocRecord;
    TDataSetNotifyEvent FAfterArtSelected, FAfterLineImported;
    // the offer lines offered: CodOferta, CodOferta1, CodObiect, DenObiect, UmSec, Pret, ProcAdaos, ProcDiscount,
    // CantMin, ObsOferta, Agent, Preluat (the quantity taken, which the user types), DataEnd (the offer's end), Moneda
    // (the offer's currency), Rotunjire (the article's rounding code),
    // IdxPreluare (the order in which the line was first taken, 0 while not taken)
    std::unique_ptr<TMemTable> Linii;
    // the agent code (as text) of each chosen offer row that has an agent
    std::unique_ptr<TStringList> ListaAgenti;
    // the distinct remarks and the distinct offer codes (as text) of the offer lines taken, in their order
    std::unique_ptr<TStringList> ListaObs, ListaOferte;
    // the rates of the offers' currencies at the bank "BancaCursPUV" on FDataRef (0 counts as 1), with the
    // partner's transfer percentage: CodMoneda, Curs; the user may change them before confirming
    std::unique_ptr<TMemTable> Cursuri;
    // the chooser's dialog over Linii (modal by default); true when confirmed
    std::function<bool(TESelArtOferta &)> ArataDialog;
    // Replaces the whole selection when set (a test's chosen offers): run over the chooser, nothing loaded.
    static std::function<void(TESelArtOferta &)> &DupaSelectie();

private:
    static int64_t Constanta(const String &Simbol);
    void UmpleCursuri();
};
