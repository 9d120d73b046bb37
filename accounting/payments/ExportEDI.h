#pragma once
// Order exchange files: a client order written as the outside warehouse's comma-separated file, a supplier order
// as the supplier's order XML, the supplier's electronic invoice read back with its supplier and articles
// resolved, and the key lookups that imported files share.
#include "platform/os/Xml.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;
class TQlvDBSQLTable;

enum TTipExpDoc
{
    tExpDocCSV,
    tExpDocQuelvar // the suite's own format: nothing is written for it
};

// Exports one document to a text file that an outside system reads; the one export done is a client order.
class TExportDoc
{
public:
    TExportDoc(TTipExpDoc TipExport, int32_t TipDoc, TDataSet *MasterTbl, TDataSet *DocTbl);
    ~TExportDoc();
    TExportDoc(const TExportDoc &) = delete;
    TExportDoc &operator=(const TExportDoc &) = delete;

    void DoExport();

    String GetIDLocatie(int64_t CodLocatie);
    String GetDenumireLocatie(int64_t CodLocatie);
    String GetCodClientLocatie(int64_t CodLocatie);
    String GetSimbolGestiune(int64_t CodGest);
    String GetDelegat(int64_t CodDelegat);

    const String &DirExport() const { return FDirExport; }

private:
    struct TInfoSediu
    {
        String NumeSediu, Strada, Localitate, CodPostal, Judet;
    };
    void DoExportComandaClientiCSV();
    void WriteHeader();
    void WriteItems();
    TInfoSediu GetInfoSediu(int64_t CodLocatie);

    TTipExpDoc FTipExport;
    TDataSet *FMasterTbl;
    TDataSet *FDocTbl;
    int32_t FTipDoc;
    std::unique_ptr<TStringList> FDoc;
    String FDirExport;
};

// One invoice line as imported.
struct TEdiArtInfo
{
    int32_t CodObiect = 0;
    double Pret = 0;
    double Cant = 0;
    String DenUM;
};

// Reads the supplier's electronic invoice and resolves its supplier and articles to the firm's codes.
class TImportInvoiceVararoz
{
public:
    explicit TImportInvoiceVararoz(const String &FileName);
    ~TImportInvoiceVararoz();
    TImportInvoiceVararoz(const TImportInvoiceVararoz &) = delete;
    TImportInvoiceVararoz &operator=(const TImportInvoiceVararoz &) = delete;

    // True when the supplier and every line were resolved; on false the one message said why.
    bool LoadData();

    platform::XmlDocument XmlDoc;
    String FFileName;
    int32_t IDArticole = 0;
    int32_t IDParteneri = 0;
    TDateTime DataDoc = 0;
    int32_t CodPart = 0;
    String NrDoc;
    String CFFurnizor;
    std::vector<std::unique_ptr<TEdiArtInfo>> ListArticole;

private:
    bool GetItems(const platform::XmlNode &Root);
};

// Writes a supplier order as the supplier's order XML.
class TExportCmdFurnVararoz
{
public:
    TExportCmdFurnVararoz(TDataSet *Comanda, TDataSet *Comanda1, const String &FileName);
    ~TExportCmdFurnVararoz();
    TExportCmdFurnVararoz(const TExportCmdFurnVararoz &) = delete;
    TExportCmdFurnVararoz &operator=(const TExportCmdFurnVararoz &) = delete;

    void DoExport();

private:
    void ScrieLinie(int Pozitie);
    String GetLieferAdresse();
    String GetBestNR();
    String ExtensieText(const String &Camp);

    String FFileName;
    TDataSet *FComanda;
    TDataSet *FComanda1;
    std::unique_ptr<TStringList> FExport;
    std::unique_ptr<TQlvDBSQLTable> FComandF; // absent without the extension table
};

// The partner (CODPART) or article object (CODOBIECT) an imported key names, as the key kind says
// (1 external code, 2 internal code, else the fiscal code or the name); 0 when none.
int32_t NPartFindKey(const String &PartS, int32_t IdCautareParteneri);
int32_t NartObjFindKey(const String &ArtS, int32_t IdCautareArticole);
