#pragma once
// Bank files of a supplier payment order in the SWIFT-style tagged layouts: MT103 and, for the banks that take
// it, MT100. The lines of the order are grouped into payments (one per supplier and payee account while the
// references fit the details field) and written with CR LF after every line.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TMemTable;

// The digits of a text, in order.
String DoarNumeric(const String &Sir);
// The partner's main fiscal code; empty when it has none.
String GetCodFiscalPart(int64_t CodPart);

class TMT103 : public TObject
{
public:
    TMT103(TDataSet *MasterPlata, TDataSet *Plati, const String &ExportFileName);
    ~TMT103() override;

    // Builds, saves and opens the file.
    void DoExport();
    // Exactly MaxCount lines of MaxLength characters of Field; what is beyond is dropped. Owned by the caller.
    static std::unique_ptr<TStringList> PrelField(const String &Field, int MaxCount, int MaxLength);

    String CodBNRPlatitor;
    bool isUNICREDIT = false, isPIRAEUS = false, isING = false, isBRD = false;
    // false keeps the written file closed (batch runs, tests)
    bool DeschideFisier = true;

protected:
    virtual void ScrieHeader();
    virtual void ScriePlati();

    // the amount with two to four decimals and no thousands separator
    static String Suma(double Valoare);
    String Data6() const;
    String Hdr(const char *Camp) const;
    int64_t HdrInt(const char *Camp) const;

    TDataSet *FMasterPlata;
    TDataSet *FPlati;
    String FExportFileName;
    TStringList *LExport = nullptr;
    TMemTable *ManPlati = nullptr;

private:
    void Grupeaza();
    void Salveaza() const;
};

class TMT100 : public TMT103
{
public:
    using TMT103::TMT103;
    // "YYMMDD01" of the order's date
    String ReferintaFisier() const;
    String Extensie() const;

protected:
    void ScrieHeader() override;
    void ScriePlati() override;

private:
    String GetCodSwiftDinCodCont() const;
};

// Kinds of credit-transfer file for the treasury platform.
enum TTipExportKyriba
{
    kyrDomestice,
    kyrSEPA,
    kyrExterne
};

// The payments of one table of a payment order (supplier lines or payments to employees) as an ISO 20022
// credit-transfer initiation: one transaction per row, no grouping.
class TExportKyriba : public TObject
{
public:
    TExportKyriba(TDataSet *MasterPlata, const String &DirName, TTipExportKyriba TipExport);
    // Writes the file of the table and tells the user its name; the full path written is returned.
    String DoExport(TDataSet *FPlati, bool PlatiPers);
    // false keeps the closing message away (batch runs, tests)
    bool Informeaza = true;

private:
    TDataSet *FMasterPlata;
    String FDirName;
    TTipExportKyriba FTipExport;
};
