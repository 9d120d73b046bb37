#pragma once
// Reservations of order lines: creating one through the server's launch package, releasing those of a line or of a
// whole order, deleting one by its key.

#include "framework/controls/QlvDBEditForm.h"
#include "lists/QlvDocLst.h"

#include <cstdint>
#include <memory>
#include <vector>

class TQlvSQLConnection;

namespace RezComFrm
{
// Records one reservation for the order line (on a stock position and serial, or on an awaited order line
// CodComanda1f, for a production-material line when CodCmdProdMat is above 0) and stores the server's key in
// CodRezervats. With CodComanda1 0 nothing is called; a null answer (nothing reserved) leaves CodRezervats as it
// was. True whenever the call returns; server errors reach the caller. The server takes at most what an awaited
// supplier-order line has left: CantLuata answers what was taken.
bool CreazaRezervare(int64_t CodComanda1, int64_t CodCmdProdMat, int64_t CodNirStoc, int64_t CodNirSer, double Cant,
                     int64_t UMSec, int64_t CodObiect, int64_t &CodRezervats, int64_t CodComanda1f,
                     TQlvSQLConnection *Conn = nullptr, double *CantLuata = nullptr);
// Releases the reservations of an order line (0: the whole order the session prepared) of one article (0: all) of
// a deletion kind (3: all); the server's answer: 0 done, otherwise refused (the line stands in a definitive delivery
// scenario).
int StergeRezervareObiect(int64_t CodComanda1, int64_t CodObiect, int64_t TipStergere,
                          TQlvSQLConnection *Conn = nullptr);
// Deletes one reservation and commits the main connection; on any failure rolls it back and answers false.
// Commit and rollback take the connection's whole pending work with them.
bool StergeRezervare(int64_t CodRezervats);
} // namespace RezComFrm

// ---- the reservations window of a client order

class TCheckBox;
class TDataSet;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvDBStoredProc;
class TQlvGlassButton;
class TRelatieUMSpecObj;
class TRichEdit;

// "Rezervari produse/materiale": the components (products and materials of the projects) of an order's launched
// lines, their need and how it is covered from stock and supply; reserving or asking supply for a line or the
// whole order, releasing, the management unit and accounting type of each component, a component placed by hand
// on stock positions. The server computes the components into the session's working tables.
class TFrmRezCom : public TQlvDBEditForm
{
public:
    TFrmRezCom(TComponent *AOwner, int64_t aCodComanda, bool aFlag);
    ~TFrmRezCom() override;
    String ClassName() const override { return "TFrmRezCom"; }

    int64_t CodComanda = 0;
    // the caller already prepared the session's order lines
    bool DinSituatie = false;
    TQlvDBStoredProc *StoredProc = nullptr;
    TQlvDBSQLTable *CCom1 = nullptr, *Rez = nullptr, *MyProiectNod = nullptr, *RezView = nullptr;
    std::unique_ptr<TMemTable> RezClone;
    std::unique_ptr<TRelatieUMSpecObj> UMSpecObj;
    int64_t CodGest = -1, CodIOArt = -1;
    String Gest = "???", DenIOArt = "???";
    bool NumaiCmdF = false;

    TQlvDBDataSource *DSCCom1 = nullptr, *DSRez = nullptr, *DSNod = nullptr;
    TQlvDBGrid *GCmd1 = nullptr, *GRez = nullptr, *gnod = nullptr;
    TPanel *PTop = nullptr, *PBott = nullptr, *PLeft = nullptr;
    TQlvGlassButton *bAnulareTot = nullptr, *BAllF = nullptr, *BAll = nullptr, *bAnulare = nullptr,
                    *BRezervariF = nullptr, *BRezervari = nullptr, *BGest = nullptr, *BCont = nullptr,
                    *BProiect = nullptr, *BPrint = nullptr, *BClose = nullptr;
    TCheckBox *ShowInfo = nullptr;
    TRichEdit *InfoStoc = nullptr;
    TLabel *LDimensiuni = nullptr;
    TQlvDBDataConnection *DCGest = nullptr, *DCIOArt = nullptr;

    void PopuleazaTabele(bool CuUpdate);
    void CCom1Change();
    void RezChange();
    // the four reservation buttons: tag 1 asks supply, 2 reserves; a line button passes its line, 0 the order
    void BRezervariClick(TQlvGlassButton *Sender);
    void bAnulareClick(TQlvGlassButton *Sender);
    // Gest and Cont: what is chosen (a management unit, an accounting type, or both)
    void ChooseGestIoArt(bool Gest, bool Cont);
    // the choice applied to the current component; nothing when neither was chosen
    void DoGestIoArt();
    void BGestClick();
    void BContClick();
    void GRezEditButtonClick();
    // the current component placed by hand on stock positions
    void RezervaManual();
    // the component's reserved quantity spread over its project nodes in their order
    void ImparteRezervat(double Rezervat);
    void BProiectClick();
    void ShowInfoClick();
    // list 261 over the order's lines and components, after its version is chosen
    void BPrintClick();
    // the rows of list 261 written into the session's TMP_REZERVARI_COMANDA
    void ScrieRezervariComanda();
    bool SuntFurnizori() const;
    void QlvDBEditFormShow();
    void ReadChild() override;
    void WriteChild() override;

private:
    void CreeazaControale();
    void Apel(const String &Proc, const std::vector<int64_t> &Args);
    void ColoanaRezReadOnly();
    void DeschideRezView();
};

// List 261: an order's reservations, one row per order line and component as the reservations window put them into
// TMP_REZERVARI_COMANDA, under the order's header.
class TListRezervari : public TListDoc
{
public:
    TListRezervari(int64_t aCodCom, TComponent *Sender, int32_t aID, bool aQuietMode = false,
                   TQlvListeDoc *aFrame = nullptr);
    int64_t CodCom = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    // the header parameters of the first run; a recomputation keeps the base's (none)
    void AdaugaParametriComanda();
    bool ListareDetalii();
    bool DoListare();
};
