#pragma once
// The exchange of document lines with barcode terminals: the 45-field text records of a document written into
// the exchange folder of its kind, one record per line or as the line handler of the document's module builds
// them.

#include "platform/rtl/Classes.h"

#include <array>
#include <cstdint>
#include <functional>

class TDataSet;
class TStringList;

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
    // The file-name prefix of a document kind ("" for a kind without exchange files).
    static String Prefix(int32_t TipDoc);
    // A number as the exchange files write it: at most five decimals, a point, no thousands separator.
    static String Numar(double Valoare);
    String Director() const { return FDirector; }

private:
    int32_t FTipDoc = 0;
    TDataSet *FDocTbl = nullptr;
    String FDirector;
};
