#pragma once
// The importer of production structures written by an outside design program into the folder the firm shares with
// it: for a client order it reads the order's structure spreadsheet (services and materials in sections), values
// the materials at their stock price and builds the product's recipe with its project; for the recipe window it
// lists the program's exchange files and checks their article codes and quantities.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;
class TMemTable;
class TMenuItem;
class TQlvDBSQLTable;

class TImpProdKELTA : public TObject
{
public:
    TImpProdKELTA();
    ~TImpProdKELTA() override;

    struct TRecSufix
    {
        String Sufix;
        double SufixN = 0;
    };

    String DirImpProd, NrCmd;
    int64_t CodReteta = 0, CodProiect = 0, FCodObiect = 0;
    String KeyArt, PalSufixe;
    int32_t NrSufixe = 0;
    std::vector<TRecSufix> Sufixe;
    std::unique_ptr<TQlvDBSQLTable> NArtObj, NOper;
    // The structure's rows (CodObiect, Cant, Pret, Tip 1 material / 2 service, CodExtern) and the problems met
    // (Fisier, Linie, Mesaj, Cod, Cant).
    std::unique_ptr<TMemTable> ClonaStruct, Incoerente;
    // Field positions in the converted sheet: the settings' columns plus 1.
    int32_t IDENTIF_COL = 1, CANT_COL = 6;
    String SECTIE;
    double PretPrj = 0, ValPal = 0, ValServ = 0;
    String Fisier, DirectorLucruBCS;

    // The structure of the order numbered NrCmd into a recipe of FCodObiect (both set by the caller first); true
    // when the file was read whole and valued and the recipe saved, its key in CodReteta and its project's in
    // CodProiect.
    bool PreiaStructura();
    // The submenu of ParentItem rebuilt with the exchange files of the shared folder.
    void CheckFilesToImport(TMenuItem *ParentItem);
    void ImportBCSClick(TObject *Sender);
    // Checks one exchange file's codes and quantities, listing what is wrong; changes nothing, answers false.
    bool ImportaDateDinFisiere(const String &NumeFisier);

    // The shared folder of "XDirImpSysProd"; false, after the error, when unset or missing.
    bool DirectorImpValid();
    // Section "KELTA" of "ImportProd.ini", the suffixes valued by the server; false on any error.
    bool InitVariabileIni();
    void AduNomenclatoare();
    // The structure file read, valued and, when whole, made into the recipe.
    bool ImportaDate();
    // The recipe of the collected rows (the one made earlier for this order and product replaced) and its project;
    // false, after the error, when it could not be saved.
    bool MakeReteta();
    // The value of Cant of the article at its stock batches' prices, oldest first.
    double GetValoareDinStoc(int64_t CodObiect, double Cant);
    void BagaIncoerenta(const String &Linie, const String &Mesaj, const String &Cod = String(),
                        const String &Cant = String());

private:
    // One data row of the sheet in section Sectiune; false when the row is refused.
    bool ImportaLinieServiciu(TDataSet *Rand, const String &Linie);
    bool ImportaLinieMat(TDataSet *Rand, const String &Linie, bool CuSufixe);
    void Colecteaza(int64_t CodObiect, double Cant, double Pret, int Tip, const String &CodExtern);
    void AduArticole();
};
