#pragma once
// "Lansare comenzi client in executie": the edit form of production launches (document type 62) over the launch
// data module: the launched client-order lines, the project tree of the current line with its needs, the need
// rows from which internal orders are generated and the internal-order rows generated so far.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDataSource;
class TDBTree;
class TMemTable;
class TPageControl;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBNiceButton;
class TQlvDBSQLTable;
class TQlvNiceButton;
class TQlvTreeView;
class TTabSheet;
class TTreeNode;
class TQlvDBActiveMemo;

class TFrmLansare : public TQlvDBEditForm
{
public:
    explicit TFrmLansare(TComponent *AOwner);
    ~TFrmLansare() override;
    String ClassName() const override { return "TFrmLansare"; }

    // ---- the form's own
    std::unique_ptr<TDBTree> DataTree;
    std::unique_ptr<TMemTable> Clona, LansCentr;
    double OldCant = 0;

    // ---- controls
    TQlvNiceButton *QlvNiceButton1 = nullptr, *BCarnetDoc = nullptr, *BEtichete = nullptr;
    TQlvDBActiveEdit *RNrDoc = nullptr, *RData = nullptr, *BCarnetCmfI = nullptr;
    TQlvDBActiveMemo *RObs = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    TQlvDBNiceButton *BAddSpec = nullptr, *bAddCmd = nullptr, *BDelCmd = nullptr, *BGenerare = nullptr,
                     *BPreluare = nullptr, *BPrint = nullptr;
    TQlvDBGrid *grdComenzi = nullptr, *grdCentr = nullptr, *gLansari1 = nullptr, *grdLansaCom = nullptr,
               *grdCalcul = nullptr, *grdComIntC = nullptr;
    TPageControl *Pagini = nullptr;
    TTabSheet *TSInfo = nullptr, *TSGenerare = nullptr, *TSLansate = nullptr;
    TQlvTreeView *tvProd = nullptr;
    TPanel *PNecesar = nullptr, *PLansare = nullptr, *PCalcul = nullptr;
    TDataSource *DSLansare0 = nullptr, *DSLansare1 = nullptr, *DSLansare2 = nullptr, *DSLansare3 = nullptr,
                *DSLansare4 = nullptr, *DSProiectNod = nullptr;
    TQlvDBDataConnection *DCProiect = nullptr, *DCLiniiComenzi = nullptr, *DCComenzi = nullptr,
                         *DCFormatii = nullptr, *DCGest = nullptr, *DCPart = nullptr, *DCLocatii = nullptr,
                         *DCCarnetDoc = nullptr, *DCCarnetComInt = nullptr, *DCCarnetComFurn = nullptr,
                         *DCStoc = nullptr;

    // ---- operations other parts of the launch call
    void AfterMasterTableRecordChanged();
    void ShowForComp();
    void InitProiect();
    // The current line's nodes copied into Clona and the tree made again over them.
    void RefacArbore();
    void SetNrDocInitial(double NrDoc, int64_t CarnetDoc);

    // ---- handlers
    void QlvDBEditFormCreate();
    void QlvDBEditFormShow();
    void QlvDBDefNavigatorToolbar1AfterOperation(int Op);
    void BaseDSRecordChanged();
    void BaseDSDataChange(TField *Field);
    void DCCarnetDocConnect();
    void tvProdChange(TTreeNode *Node);
    void DSProiectNodRecordChanged();
    void DSLansare1DataChange(TField *Field);
    void QlvNiceButton1Click();
    // False (after "Selecteaza sectia producatoare !!") when the current need row has no section.
    bool BeforeOpenFormatii();
    void BeforeShowViewLocatii();
    void AfterCarnetChoose();
    // A firm constant read as an integer (0 when missing or not a number).
    static int64_t Constanta(const char *Simbol);
    // What a node is drawn with: the caption and its mark, the colour and the weight.
    static String TextNod(int32_t Tip, int32_t TipEchiv, const String &Caption, bool Selectat, bool AreCopii,
                          TColor &Culoare, bool &Bold);

    // ---- choice of client orders and lines
    // The on-choose events of the client orders' and the client-order lines' searches: the chosen row is the
    // view's current row; the search stays open (CanChoose false).
    void OnChooseComCli(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void OnChooseLiniiComCli(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    // The lines of an order or of an order line (a code of 0 leaves its condition out) with the client-order line
    // each serves, opened on the main connection on its first row; Temp is freed first and the caller owns it.
    static bool GetInfoComanda(TQlvDBSQLTable *&Temp, int64_t CodComanda, int64_t CodComanda1);
    // The launchable lines of a client order of type 18 or 43 up to the working month.
    static String SqlLiniiComanda(int64_t CodComanda, int32_t AnLunaLucru);

    // ---- need calculation ("Preluare necesar ")
    // What the forecast found for an object.
    struct TPrognoza
    {
        double Stoc = 0, StocMin = 0, CmdFurn = 0, CmdInt = 0, CmdCli = 0;
        double Sold() const { return Stoc + CmdFurn + CmdInt - CmdCli - StocMin; }
    };
    TPrognoza Prognoza;
    void bLansareComIntClick();
    void ClearLansare4();
    // The need of every node of the current line.
    void UpdateNecesarAut();
    // The forecast need of an object for the line of the current node (0 when the line is not found); the figures
    // stay in Prognoza.
    double GetNecesarCalculat(int64_t CodObiect);
    void PropagaParitate(int64_t CodProiectNod, double Paritate);
    double GetRezCmd(int64_t CodComanda1, int64_t CodObiect);
    // The needs of the children of node CodParinte (quantity per project CantParinte) from the parent's need Cant.
    void UpdateNecesarCopii(int64_t CodParinte, double CantParinte, double Cant);
    bool AreCopii(int64_t CodProiectNod);
    void IncarcaNoduriComplexe();
    void AdaugaInLansare4();

    // ---- the launch lines
    // A changed launched quantity or execution term checked; a refused quantity goes back to OldCant (EAbort).
    void DSLansare0DataChange(TField *Field);
    // The quantity covers what internal orders already cover on the current node.
    bool TestModificareCantitati(double Cant);
    // No internal-order row of the launch belongs to the current line (else, with CuAlerta, the message).
    bool CanDelete(bool CuAlerta);
    // "&-": the current line and its rows go, the launch's unsaved internal orders are deleted when all are free.
    void BDelCmdClick();
    // The client order of the current line, read-only, while the launch is not edited (Always: also then).
    void grdComenziDblClick(bool Always = false);
    // The generated internal order of the current internal-order row; read-only while the launch is edited.
    void grdComIntCDataDblClick();
    // "&Listare": the launch's internal orders as last loaded or saved, all or the one chosen, printed and marked.
    void BPrintClick();
    // The internal orders of the launch: code and "<number>/<date>".
    std::vector<std::pair<int64_t, String>> GetComenzi();
    // -1 for all, else the order chosen; the list shown only for more than one order.
    int64_t AlegeComanda(const std::vector<std::pair<int64_t, String>> &Comenzi);
    // "&+" and "&Adaug": the searches of client-order lines and of client orders.
    void bAddCmdClick();
    void BAddSpecClick();

    // ---- lots of the generated internal orders
    // The lot of the current header row of an internal order by the firm constant GenerareLot: 1 per section, day
    // and shift (set once), 2 one series for the firm, otherwise untouched.
    static void GenerateNextLot(TDataSet *ComandTable);

    // ---- seams; unset: the suite's dialogs and calls
    // The list of orders shown: its captions and its height in rows; the index chosen or -1. Unset: the list dialog.
    std::function<int(const std::vector<String> &Texte, int Randuri)> AlegeDinLista;
    // The version of list 146 chosen (false: cancelled); unset: the versions' question.
    std::function<bool()> AlegeVersiune;
    // One order printed with list 146 (false: not printed); unset: the order list.
    std::function<bool(int64_t CodComanda)> ListeazaComanda;
    // A document opened by type; unset: the document layer's edit form.
    std::function<void(int64_t CodDoc, int32_t TipDoc, bool FaraModificare)> DeschideDocument;
    // The search of a view shown at a button; unset: the view's search form as for Enter.
    std::function<void(TQlvDBDataConnection *DC, TControl *Buton)> ArataCautare;
    std::function<void(const String &Msg)> Eroare;
    // The tables viewer over the module; unset: the viewer shown modally.
    std::function<void(TQlvDBModule *)> ArataTabele;

protected:
    void DoShow() override;

private:
    void CreeazaFereastra();
    void LeagaDate();
    void LeagaConexiuni();
    bool InEditare() const;
    void Mesaj(const String &Msg);
    // Refused (with its message) while the forecast takes one client order and the launch has a line.
    bool AltaComandaRefuzata();
    // One launch line from a chosen row (PeLinie: picked on its own), its quantity held to the rest, its project's
    // nodes and equivalents loaded.
    void AdaugaLinie(TDataSet *Sursa, bool PeLinie);
    bool AreLinia(int64_t CodCmd1) const;
    bool FLegat = false, FSkipChanges = false;
};

void InregistreazaLansari();
