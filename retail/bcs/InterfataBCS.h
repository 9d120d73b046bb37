#pragma once
// The exchange of document lines with barcode terminals and files: one handler per document kind, direction and
// file kind writes the lines of a document into an exchange file of its folder, lists the files waiting there and
// imports them (terminal text files, spreadsheets, fuel-card statements) into the document's line table.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TStringList;
class TStrings;
class TMenuItem;
class TWinControl;
class TMemTable;
class TQlvDBSQLTable;
class TMemIniFile;

enum tOpBCS
{
    TExportBCS,
    TImportBCS
};

enum tTipFisierBCS
{
    tBCSText,
    tBCSXLS,
    tBCSXLSOferte,
    tBCSXLSContracte,
    tBCSCSV_OMV,
    tBCSXLSIntrari,
    tBCSXLSTransf,
    tBCSXLSIesSub,
    tBCSXLSLiniiInvoice
};

enum tTipPreluareCant
{
    tNumaiCant1,
    tSumaCant1Cant2,
    tMaxCant1Cant2,
    tMinCant1Cant2,
    tMedCant1Cant2
};

// One exchange line by name: the position of a field is its index in the line.
struct TStructura
{
    static constexpr int NrCampuri = 45;
    String IDArt, Zero, Cant, Pret, DenArt, DenUM, Serie, ObsSerie, AdDim, ProcDisc, ZileScadente, DenLaClient,
        TipLivrare, NrMasinaParcAuto, ObsLinie, D1, D2, D3, ObsDocument, SimbolGest, CodLaClient, CodCentruCost,
        CodExternArt, IDProducator, TG, CodComanda1, CodFormatie, Schimb, Termen, CantUM1, CantUM2, Tara, CodExtAlt,
        PretMaximal, Rebut, DCI, CantOptim, PretRef, CantMax, ZileL, PretUM1, DataProd, SimbolNod, CodLinieDocImp,
        TipDocImp;
    // the field at a position (0 to 44)
    String &operator[](int Pozitie);
    const String &operator[](int Pozitie) const;
    void Clear();
};

class TBCS;
using TProcessDocLine = std::function<void(TBCS *Sender, TStringList *List, TDataSet *FDocTbl, TDataSet *RecObj)>;
using TBeforeImportPret = std::function<void(double Pret)>;
using TDataSetNotify = std::function<void(TDataSet *)>;
using TNotify = std::function<void(TObject *)>;

class TBCS : public TObject
{
public:
    // XLS_Section: the section of "ImportXLS.ini" a simple-spreadsheet import handler reads its layout from.
    TBCS(int32_t TipDoc, tOpBCS TipOperatie, TDataSet *DocTbl, tTipFisierBCS aTipFisierBCS,
         const String &XLS_Section = String());
    ~TBCS() override;
    TBCS(const TBCS &) = delete;
    TBCS &operator=(const TBCS &) = delete;

    int32_t FTipDoc = 0;
    tOpBCS FTipOperatie = TExportBCS;
    TDataSet *FDocTbl = nullptr;
    String FNumeCampIdArt;
    String FForceNumeCampIdArt;
    // the file last imported, relative to the exchange folder and ExtensieDir
    String FFisierImportat;
    TDataSetNotify FAfterArtSelected, FBeforeLinieImportata, FAfterLinieImportata;
    TNotify FBeforeImportStart, FAfterImportDone;
    TProcessDocLine FOnProcessDocLine;
    // full paths of the files imported into the current document
    TStringList *FFisiereImportate = nullptr;
    // the spreadsheet as a table while a layout reader runs
    std::unique_ptr<TMemTable> FXLSOferte;
    TBeforeImportPret FBeforeImportPret, FOnImportPret;
    TStructura Structura;
    String KeyIdArt;
    String UMCant;
    String ValIDCautare;
    bool ForceAppend = true;
    bool UseUMSec = false;
    bool ValidareDim = false;
    bool IdentComanda1 = false;
    bool InImportLinie = false, InProcesareImport = false;
    // a management unit's subfolder of the exchange folder: empty, or a folder name and a path delimiter
    String ExtensieDir;
    int OffsetLinie = 0;
    tTipPreluareCant TipPreluareCant = tNumaiCant1;
    int DivizorCant = 1;
    int LinieStart = 0, CodExternCol = 0, PretCol = -1, Cant1Col = 1, ObsCol = -1, DenCol = -1, Cant2Col = 2,
        TermenCol = -1, DenUMCol = -1, D1Col = -1, D2Col = -1, D3Col = -1, CantUM1Col = -1;
    int64_t CodPart = 0;
    TStringList *ObsDoc = nullptr;
    // the columns of FDocTbl that take or give each value (-1: the document has none)
    int fld_TipLinie = -1, fld_Cant = -1, fld_Pret = -1, fld_PretArt = -1, fld_Paritate = -1, fld_CodObiect = -1,
        fld_DenObiect = -1, fld_CodTVA = -1, fld_ProcTVA = -1, fld_UmSec = -1, fld_DenUM = -1, fld_GestImplicita = -1,
        fld_AdDim = -1, fld_ProcDisc = -1, fld_Obs = -1, fld_ZilePlata = -1, fld_DenLaClient = -1, fld_TipLivrare = -1,
        fld_CodAuto = -1, fld_InfoMF = -1, fld_ObsLinie = -1, fld_D1 = -1, fld_D2 = -1, fld_D3 = -1, fld_Gest = -1,
        fld_CodLaClient = -1, fld_CodCentru = -1, fld_CodComanda1 = -1, fld_CodFormatie = -1, fld_Schimb = -1,
        fld_Termen = -1, fld_CantUM1 = -1, fld_CantUM2 = -1, fld_PretMaximal = -1, fld_Rebut = -1, fld_DCI = -1,
        fld_CantOptim = -1, fld_TG = -1, fld_PretRef = -1, fld_CantMax = -1, fld_ZileL = -1, fld_PretUM1 = -1,
        fld_DataProd = -1, fld_NodAnaliza = -1, fld_CodLinieDocimp = -1, fld_TipDocImp = -1;
    // "InterfataBCS" at construction
    bool InterfataActivata = false;
    // the exchange folder, as DirectorBCSValid last resolved it; empty when not valid
    String DirectorLucruBCS;
    // the values of the line being imported
    TStringList *DateLinie = nullptr;
    tTipFisierBCS TipFisierBCS = tBCSText;
    // the control the format choosers drop down under
    TWinControl *alignControl = nullptr;

    // ---- the handler
    bool DirectorBCSValid(String &MesajEroare);
    String NumeCampIdArt();
    String ForceNumeCampIdArt() const { return FForceNumeCampIdArt; }
    void SetForceNumeCampIdArt(const String &Value);
    bool SeekValue(int Col, int Row, String &Value);
    void CheckFilesToImport(TMenuItem *ParentItem);
    void ImportBCSClick(TObject *Sender);
    void CereNumeFisier(TObject *Sender);
    bool ExtractNrDoc(String &NrDoc);
    void EmptyListaFisiereImportate();
    void RenameFisiereImportate();

    // The first row's code of a look-up whose one parameter :V is bound to Valoare; 0 when none.
    static int64_t PrimulCod(const String &Sql, const String &Valoare);

    // ---- export
    // False only when the management unit's subfolder could not be made (after its message): nothing was written,
    // so a caller that clears what it exported keeps it.
    bool DoExportBCS(const String &NumeFisier, bool Listare2d);
    // The file-name prefix of a document kind ("" for a kind without one).
    static String Prefix(int32_t TipDoc);
    // A number as the exchange files write it: "0.#####" with a point.
    static String Numar(double Valoare);

    // ---- the exchange line and the file import
    void AddStructuraToList(TStringList *List) const;
    void PutLineIntoStructura(TStrings *aData);
    void DoImportBCS(const String &NumeFisier);
    void DoImportaDate(TStringList *Lista);

    // ---- 2D codes
    void DoListare2d(TStringList *Lista, const String &NumeFisier);
    void DoImportFromScanare2d();
    void Import2dClick(TObject *Sender);

private:
    bool FisierValid(TStringList *Linii);
    String CaleFisier(const String &Nume) const;
    // ---- one run of the import
    void ImportaLinieArticol(int64_t CodObiect);
    bool ConditiePreluareGestiune();
    void ArataMesaje(TStringList &Mesaje);
    bool ArticolGasit(int64_t &CodObiect);
    bool ArticolValid(int64_t CodObiect);
    bool CheckCodAlternativ(int64_t &CodObiect, bool isCodIntern);
    void CheckBlocatSauInactiv();
    bool AdaugareAutomata(int64_t &CodObiect);
    bool AcceptAdaugareArticolNou(int64_t &CodObiect);
    bool AdaugareArtNou(int64_t &CodObiect);
    void CheckAlteInformatiiArt(int64_t CodObiect);
    int64_t GetCodPart(const String &CodIdentificare);
    String CampLinie(int Pozitie) const;
    // the run's lookup query, its messages, the current line's values and its index
    std::unique_ptr<TQlvDBSQLTable> FCautare;
    // ---- the spreadsheet and statement readers: the exchange file written next to the input in Rezultat
    bool XLSToText(const String &Nume, String &Rezultat);
    bool XLSOferteToText(const String &Nume, String &Rezultat);
    bool XLSDocToText(const String &Nume, String &Rezultat);
    bool CSV_OMV_ToText(const String &Nume, String &Rezultat);
    bool IdentificaFormate(std::unique_ptr<TMemIniFile> &Ini, String &Sectiune);
    // The first sheet of a layout reader's input into FXLSOferte; false after its message.
    bool IncarcaFoaia(const String &Intrare, const String &Nume);
    double GetParitateSecundaraObiect(const String &Id);
    int FFormatAles = 0;
    TStringList *FMesaje = nullptr;
    TStringList *FCampuri = nullptr;
    int FLinie = 0;
};

// The code of the management unit with that symbol; 0 when the symbol is empty or unknown.
int64_t GetCodGestiune(const String &SimbolGest);
