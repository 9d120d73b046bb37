#pragma once
// The "Gestionare rezervare stocuri" window: a list of article objects and, for the current one, every reservation
// of its stock grouped by what it serves (production materials, orders and inventories, dedicated reservations on
// supplier orders) and the reservations that no longer agree with the database. The tables are worksheets: what
// the user types stays in them until a command cancels reservations, reserves more or deletes incoherent ones on
// the server.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TField;
class TLabel;
class TMemTable;
class TPageControl;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TTabSheet;

class TFrmRezervari : public TQlvDBEditForm
{
public:
    TFrmRezervari(TComponent *AOwner, bool aFrom, int64_t aCodGest);
    ~TFrmRezervari() override;
    String ClassName() const override { return "TFrmRezervari"; }

    // ---- state
    TQlvDBSQLTable *tMat = nullptr, *tComProd = nullptr, *tComCli = nullptr, *tComFurn = nullptr,
                   *tIncoerente = nullptr;
    bool SkipChange = false;
    TMemTable *TManevra = nullptr;
    bool From = false;
    bool Aproviz = false;
    int64_t CodGest = 0;
    int64_t CodComanda1F = 0;
    double Cant = 0;
    double Rest = 0;

    // ---- components
    TPanel *PTop = nullptr, *PMat = nullptr, *PMatButoane = nullptr, *PAproviz = nullptr, *PRezCom = nullptr,
           *PCantFurn = nullptr;
    TQlvGlassButton *BClose = nullptr, *bDelMat = nullptr, *bAddMat = nullptr, *BAll = nullptr, *BAnulare = nullptr,
                    *BAnulareArt = nullptr, *BAnulareTot = nullptr, *bAnuleazaDed = nullptr, *bCurata = nullptr,
                    *bAllIncoerente = nullptr;
    TQlvDBLookup *BGest = nullptr;
    TQlvDBDataConnection *DCGest = nullptr, *DCNArtObj = nullptr;
    TQlvDBGrid *GMat = nullptr, *GComInt = nullptr, *GComCli = nullptr, *gComFurn = nullptr, *gIncoerente = nullptr;
    TQlvDBDataSource *DSMateriale = nullptr, *DSComProd = nullptr, *DSComCli = nullptr, *DSComFurn = nullptr,
                     *DSIncoerente = nullptr, *DSManevra = nullptr;
    TPageControl *IdDimTabs = nullptr;
    TTabSheet *tabRez = nullptr, *tabDed = nullptr, *tabInc = nullptr;

    // ---- opening and the article list
    void QlvTitleFormCreate();
    void QlvTitleFormShow();
    void QlvTitleFormDestroy();
    void InitT(TQlvDBSQLTable *&Table);
    void CurataTmpManevra();
    void GetObiecteRezervate();
    // Adds one article object with its rows on every page (the "+" choice, after the duplicate check).
    void AdaugaObiect(int64_t CodObiect);
    // The article search's check: false, after the message, when the object is listed already.
    bool PoateAlegeObiect(int64_t CodObiect);
    void bAddMatClick();
    void bDelMatClick();
    void BAllClick();
    void BGestComeback();
    void DSMaterialeRecordChanged();
    void BCloseClick();
    void QlvTitleFormResize();
    // Entering a page spreads the free width over its grids.
    void IntraInPagina();
    std::vector<TQlvDBGrid *> GrilePagina(TTabSheet *Pagina) const;

    // ---- queries over the list and per article
    String SQL_Mat() const;
    String SQL_ComProd() const;
    String SQL_ComCli() const;
    String SQL_ComFurn() const;
    String SQL_Incoerente() const;
    String SQL_Obiect(int64_t CodObiect) const;
    String SQL_ObiecteRezervate() const;
    String SQL_ComProdObiect(int64_t CodObiect) const;
    String SQL_ComCliObiect(int64_t CodObiect) const;
    String SQL_ComFurnObiect(int64_t CodObiect) const;
    String SQL_IncoerenteObiect(int64_t CodObiect) const;
    TQlvDBSQLTable *GetRecordObiect(int64_t CodObiect);
    TQlvDBSQLTable *GetRecordComProd(int64_t CodObiect);
    TQlvDBSQLTable *GetRecordComCli(int64_t CodObiect);
    TQlvDBSQLTable *GetRecordComFurn(int64_t CodObiect);
    TQlvDBSQLTable *GetRecordIncoerente(int64_t CodObiect);
    void CompleteazaCampuriMat(TDataSet *Sursa);
    void CompleteazaComInt(TDataSet *Sursa);
    void CompleteazaComCli(TDataSet *Sursa);
    void CompleteazaComFurn(TDataSet *Sursa);
    void CompleteazaIncoerente(TDataSet *Sursa);

    // ---- production materials and orders
    void DSComProdDataChange(TField *Field);
    void DSComCliDataChange(TField *Field);
    void DSComCliRecordChanged();
    void GComIntEditButtonClick();

    // ---- dedicated reservations
    void PregatesteAproviz();
    void SetTotaluri();
    void DSComFurnDataChange(TField *Field);

    // ---- incoherences
    void bCurataClick();
    void bAllIncoerenteClick();

    // ---- cancelling
    void BAnulareClick(TObject *Sender);
    void BAnulareArtClick();
    void BAnulareTotClick();
    void bAnuleazaDedClick();
    // One row of the family: true when the row was deleted (the cursor then holds the next one).
    bool StergeComProdAnulat();
    bool StergeComCliAnulat();
    bool StergeComFurnAnulat(TDataSet *Rand);

private:
    void CreeazaControale();
    TQlvDBSQLTable *Deschide(const String &Sql, TComponent *Owner);
    TQlvDBSQLTable *&Tabela(TQlvDBSQLTable *Table);
    void Leaga();
    void FiltreazaPagini();
    // Replaces the window's article list on the server; false after a rollback.
    bool SetMateriale(TDataSet *Coduri);
    // Cancels Anulat of the current row of Table on the server, as the server's row then stands; true when the
    // row went (deleted on the server, or already gone).
    bool AnuleazaRand(TDataSet *Table, bool Jurnal, bool CuOra, bool Commit);
    void PlafoneazaAnulat(TDataSet *Table, TField *Field);
};
