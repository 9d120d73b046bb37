#pragma once
// The exchange of document lines with barcode terminals: the 45-field text records of a document written into
// the exchange folder of its kind, one record per line or as the line handler of the document's module builds
// them.

#include "platform/rtl/Classes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TDataSet;
class TStringList;
class TMenuItem;

class TBCS : public TObject
{
public:
    // TipOperatie 0 exports; TipFisier 0 is a text file.
    TBCS(int32_t TipDoc, int32_t TipOperatie, TDataSet *DocTbl, int32_t TipFisier,
         const String &XLS_Section = String());

    static constexpr int NrCampuri = 45;
    // the positions of the line table's columns (-1: not set)
    int fld_TipLinie = -1, fld_CodObiect = -1, fld_Cant = -1, fld_Pret = -1, fld_Paritate = -1, fld_AdDim = -1,
        fld_ProcDisc = -1;
    // Builds the records of one line (List: the records so far, FDocTbl on the line, RecObj the line's article
    // object); without it every line gives one record of its own.
    std::function<void(TBCS *Sender, TStringList *List, TDataSet *FDocTbl, TDataSet *RecObj)> OnProcessDocLine;
    // the record being built
    std::array<String, NrCampuri> Structura;
    // Lines carry their order line; ExtensieDir: a subfolder of the exchange folder ("<name>/"), made when missing.
    bool IdentComanda1 = false;
    String ExtensieDir;
    void ClearStructura();
    // One record: Structura[0], "0", then Structura[2] to [44], joined by "," as they stand.
    void AddStructuraToList(TStringList *List) const;
    // The article-key column of the exchange files ("CodExtern", "CodIntern" or "Denumire", by "BCSArtKey").
    String NumeCampIdArt() const;
    // The firm runs the barcode-terminal exchange.
    bool InterfataActivata() const;
    // The exchange folder of the kind is set and exists; else Message says why.
    bool DirectorBCSValid(String &Message);
    // Writes the records of every goods or service line into "<folder><prefix><NumeFisier>.TXT"; false, after
    // its message, when the file cannot be written.
    bool DoExportBCS(const String &NumeFisier, bool Listare2d);
    // Prints the records of a document as 2D barcodes.
    void DoListare2d(TStringList *Lista, const String &NumeFisier);
    // Sees what goes to the 2D printing (a test's).
    inline static std::function<void(const TStringList &Lista, const String &NumeFisier)> Listare2dHook;
    // The file-name prefix of a document kind ("" for a kind without exchange files).
    static String Prefix(int32_t TipDoc);
    // A number as the exchange files write it: at most five decimals, a point, no thousands separator.
    static String Numar(double Valoare);
    String Director() const { return FDirector; }

    // ---- import into the line table
    // the further slots of the line table's columns (-1: not written)
    int fld_DenObiect = -1, fld_CodTVA = -1, fld_ProcTVA = -1, fld_UmSec = -1, fld_DenUM = -1, fld_PretMaximal = -1,
        fld_ObsLinie = -1, fld_ZilePlata = -1, fld_D1 = -1, fld_D2 = -1, fld_D3 = -1, fld_TipLivrare = -1,
        fld_CodLinieDocimp = -1, fld_TipDocImp = -1;
    bool ValidareDim = false;
    // the caller's hooks: after the line's article is written, before and after each line, around the import
    std::function<void(TDataSet *)> FAfterArtSelected, FBeforeLinieImportata, FAfterLinieImportata;
    std::function<void(TObject *)> FBeforeImportStart, FAfterImportDone;
    // a line is being imported; the fields of its record (in the order of Structura); the file's observations
    bool InImportLinie = false;
    TStringList *DateLinie = nullptr;
    TStringList *ObsDoc = nullptr;
    ~TBCS() override;
    TBCS(const TBCS &) = delete;
    TBCS &operator=(const TBCS &) = delete;
    // Asks for an exchange file in the kind's folder and imports it; nothing when none is chosen.
    void CereNumeFisier(TObject *Sender);
    // Imports the records of the file into the line table; false after its message when it cannot be read.
    bool ImportFisier(const String &Cale);
    // The imported file's name without folder, its first "&" removed, without its last four characters.
    void ExtractNrDoc(String &NrDoc) const;
    // Marks the imported files as done (.TXT → .TX~, .XLS → .XL~) and forgets them.
    void RenameFisiereImportate();
    void EmptyListaFisiereImportate();
    // The file the user picks (a test answers); empty: the open-file dialog over the kind's folder.
    std::function<String(const String &Director)> AlegeFisier;
    // the term column of spreadsheet imports (-1: not written)
    int fld_Termen = -1;
    // Rebuilds the sub-items of a menu item: with the kind's folder, "Cauta fisier " (the file dialog), the 2D-code
    // scan item and one item per waiting exchange file of the kind, by name; without it, one item saying so.
    void CheckFilesToImport(TMenuItem *ParentItem);

private:
    int32_t FTipDoc = 0;
    TDataSet *FDocTbl = nullptr;
    String FDirector;
    int32_t FTipFisier = 0;
    std::vector<String> FFisiereImportate;
};

// The code of the warehouse with that symbol; 0 when none or when the symbol is empty.
int64_t GetCodGestiune(const String &Simbol);
