#pragma once
// The chooser of the weighings that fills a document's lines: the industrial scales' weighings still available for
// the document (reserved for the user on the server while the chooser is open), one line per weighing with its lot
// and internal order.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TLabel;
class TMemTable;
class TObject;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvNiceButton;

class TESelArtCantar : public TQlvDBEditForm
{
public:
    // aCodGest: the warehouse of a production hand-over or consumption note (0 otherwise); aLinkTbl: the lines'
    // internal-order links; aCodComanda1: the caller's order line (its article alone is offered), or 0.
    // Prepares the list on the server: the offered weighings are the user's from now on.
    TESelArtCantar(const String &aDen, TDataSet *aMasterTbl, TDataSet *aDocTbl, TDataSet *aSeriiTmpTbl,
                   int64_t aCodGest, TDataSet *aLinkTbl, int64_t aCodComanda1 = 0);
    ~TESelArtCantar() override;
    String ClassName() const override { return "TESelArtCantar"; }

    TQlvDBSQLTable *Cantariri = nullptr;
    TQlvDBDataSource *DSCantariri = nullptr;
    TQlvDBGrid *gCantar = nullptr;
    TLabel *LInfo = nullptr;
    TQlvNiceButton *bOk = nullptr, *BClose = nullptr, *bNew = nullptr;

    int32_t FDestinatie = 0, FTipDoc = 0;
    int64_t FCodDest = 0, FSubunitate = 0, FGestiune = 0, FCodObiect = 0, FCodComanda1 = 0;
    std::function<void(TDataSet *)> AfterArtSelected, AfterLineImported;
    // Called with SeriiTmpTbl on the lot (CodSerie, Lot) of the line just generated.
    std::function<void(TDataSet *)> SetSeriePeLot;
    // The callers' line deletion; the chooser does not call it.
    std::function<void(TObject *)> DoDeleteDocRecord;
    TDateTime FDataRef;
    bool ArticoleCantar = false;
    String FDen;
    int32_t CmdInt = 0;
    TDataSet *DocTbl = nullptr, *MasterTbl = nullptr, *SeriiTmpTbl = nullptr, *LinkTbl = nullptr;
    int32_t fDOC_CodDoc1 = -1, fDOC_TipLinie = -1, fDOC_UM = -1, fDOC_CodObiect = -1, fDOC_Pret = -1, fDOC_Cant = -1,
            fDOC_Lot = -1, fDOC_Preluat = -1, fDOC_DenObiect = -1, fDOC_DenUM = -1, fDOC_Paritate = -1,
            fDOC_ProcTVA = -1, fDOC_GestImpl = -1, fDOC_CodTVA = -1, fDOC_CoefCantar = -1, fDOC_Coef = -1,
            fDOC_TipSerie = -1, fDOC_Rotunjire = -1, fDOC_CantUM2 = -1, fDoc_CodCmdInt1 = -1, fDoc_CmdInt = -1,
            fDoc_NrDocLink = -1, fLink_CodDoc1 = -1, fLink_Cant = -1, fLink_CodLinieComanda = -1;
    bool FromRaportare = false;
    bool Preluate = false;
    // The internal order chosen for the weighings (a test answers it): its code and number; false: none chosen.
    // Unset: the search of the unfinished internal orders of the warehouse.
    std::function<bool(int64_t &CodComanda, int32_t &NrDoc)> AlegeComandaInterna;

    // Shows the chooser when weighings are available, else says there are none; the caller then reads
    // ArticoleCantar (or Preluate) and frees the chooser.
    void DoSelectArtCantar();
    void InitContext();
    // Every offered weighing has an internal-order line.
    bool TestComenziSelectate();
    // The chosen internal order on every weighing, or on the current one.
    void PreiaCodComanda();
    void PreiaOComanda();
    void GenereazaInregistrari();
    // The date the list was prepared for, "dd.mm.yyyy".
    String DataText() const { return FDataText; }

    // The lots table the caller gives: CodSerie, Lot (30).
    static std::unique_ptr<TMemTable> CreeazaLoturi();

protected:
    void DoShow() override;
    bool CloseQuery() override;
    void DoClose(TCloseAction &Action) override;

private:
    // The order's lines onto the weighings of its articles (all, or the current one)
    void AplicaComanda(int64_t CodComanda, bool Toate);
    // An internal order chosen and attached to all weighings or to the current one
    void PreiaComanda(bool Toate);
    bool AlegeComanda(int64_t &CodComanda, int32_t &NrDoc);
    // One weighing's document line; false when its article is not found
    bool GenereazaLinie();
    void GenereazaRaportare();
    void LatimeColoane();
    String FDataText;
    TQlvDBDataConnection *DCCmdInt = nullptr;
};

// The article data a weighing or a ticket taken into a line gives it (name, kind, units, VAT, rounding, reference
// price of the month), one row; empty when the article is not found.
std::unique_ptr<TQlvDBSQLTable> DateArticolPreluat(int64_t CodObiect, int32_t An, int32_t Luna, int64_t Subunitate);

// The positions in a document's lines of the article fields a chooser writes (-1: the document has no such field)
struct TPozitiiArticol
{
    int32_t TipLinie, CodObiect, DenObiect, UM, DenUM, Paritate, GestImpl, CodTVA, ProcTVA;
};
// DateArticolPreluat's row into the line being written: kind ("S" for a service), article, its name, unit, parity 1,
// default warehouse and VAT
void ScrieArticolPreluat(TDataSet *Linie, TDataSet *Articol, int64_t CodObiect, const TPozitiiArticol &P);
