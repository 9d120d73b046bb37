#pragma once
// Associations between documents: one row of DOCASOC per pair, read in both orientations.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TMemTable;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;

// Records one association through the server; false (with the server's message traced) when it failed.
bool InregistreazaDocAsoc(int64_t aCodDoc, int64_t aTipDoc, int64_t aCodDocAsoc, int64_t aTipDocAsoc);

// "Asociere document": the documents associated with a starting document, edited and saved together.
class TFrmDocAsoc : public TQlvTitleForm
{
public:
    explicit TFrmDocAsoc(TComponent *AOwner);
    ~TFrmDocAsoc() override;
    String ClassName() const override { return "TFrmDocAsoc"; }

    // The starting document, set by the opener before showing (0 = none)
    int64_t CodDoc = 0;
    int64_t TipDoc = 0;

    TPanel *PTop = nullptr, *PCu = nullptr, *PAscuns = nullptr;
    TQlvGlassButton *BTipDoc = nullptr, *bDocP = nullptr, *BQuelvar = nullptr, *bOk = nullptr, *BIesire = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *BSalvez = nullptr;
    TQlvDBGrid *gDocs = nullptr;
    TDataSource *DSManevra = nullptr, *DSDocs = nullptr;
    TQlvDBDataConnection *DCMachete = nullptr, *DCDocs = nullptr;
    // The starting document's row; the associated documents (Ok: 1 stored, 0 new or changed, 2 to remove); the
    // raw pairs for the table viewer
    TMemTable *TManevra = nullptr, *TDocs = nullptr;
    TQlvDBSQLTable *TDocAsoc = nullptr;

    void FormShow(TObject *Sender);
    void FormResize(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void BTipDocClick(TObject *Sender);
    void bDocClick(TObject *Sender);
    void bAddClick(TObject *Sender);
    void bDelClick(TObject *Sender);
    void gDocsEditButtonClick(TObject *Sender);
    void bOkClick(TObject *Sender);
    void BQuelvarClick(TObject *Sender);
    void ChooseDoc(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    // Writes the starting document and reloads both lists from the server
    void SetStartDoc(int64_t aTipDoc, int64_t aCodDoc);
    // Saves the list; false when it stopped before writing (no starting document)
    bool Salveaza();
    // Rows not yet saved (filter off)
    bool AreModificari();

private:
    void Reload();
    void ConnectMachete();
    void ConnectDocs();
    // The chosen template code, or -1 when the search was cancelled
    int64_t AlegeTip(TControl *Langa);
    // Shows the documents of a type; true on a choice (the view's current row)
    bool AlegeDoc(int64_t aTipDoc, TControl *Langa, int64_t InitCode);
    String TextDocAles() const;
    void ScrieDocAles(int64_t aTipDoc);
};
