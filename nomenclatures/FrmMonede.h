#pragma once
// The currency card: name and symbol, the rates of one bank at a time, the take-over of the national bank's
// rates from a start date, and the export and import of a bank's rates to a ".scv" file.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TMemTable;
class TDataSet;
class TDataSource;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBActiveEdit;
class TQlvGlassButton;
class TOpenDialog;
class TSaveDialog;
class TPanel;
class TLabel;
class TDBMonede;

struct TPerioada
{
    TDateTime Start = 0;
    TDateTime Sfarsit = 0;
};

class TFrmMonede : public TQlvDBEditForm
{
public:
    explicit TFrmMonede(TComponent *AOwner);
    ~TFrmMonede() override;
    String ClassName() const override { return "TFrmMonede"; }

    TMemTable *Buffer = nullptr;
    TDataSource *DSBuffer = nullptr;
    TQlvDBDataSource *DSBank = nullptr, *DSCurs = nullptr;
    TPanel *PSus = nullptr, *PBanci = nullptr, *PCursuri = nullptr, *PButoane = nullptr;
    TLabel *LDen = nullptr, *LSimbol = nullptr, *LZecimale = nullptr, *LSDen = nullptr, *LSSimbol = nullptr;
    TQlvDBActiveEdit *EdDenumire = nullptr, *EdSimbol = nullptr, *EdZecimale = nullptr, *EdSDenumire = nullptr,
                     *EdSSimbol = nullptr, *rDataStart = nullptr;
    TQlvDBGrid *GridBanci = nullptr, *GridCurs = nullptr;
    TQlvGlassButton *QlvDBButton1 = nullptr, *QlvDBButton2 = nullptr, *btImportBNR = nullptr,
                    *btImportCurs = nullptr, *btExportCurs = nullptr;
    TOpenDialog *OpenDialog1 = nullptr;
    TSaveDialog *SaveDialog1 = nullptr;
    TDBMonede *Module = nullptr;

    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void DCBankConnect(TObject *Sender);
    void DSBankRecordChanged(TObject *Sender);
    void DSCursDataChange(TObject *Sender, TField *Field);
    void BaseDSRecordChanged(TObject *Sender);
    void QlvDBButton1Click(TObject *Sender);
    void QlvDBButton2Click(TObject *Sender);
    void btImportBNRClick(TObject *Sender);
    void btImportCursClick(TObject *Sender);
    void btExportCursClick(TObject *Sender);

    bool PerioadaImport_Export(TPerioada &Perioada, bool Import);
    static void CreazaIndexarePe(TDataSet *DataSet);
    // Puts the bank list on the bank and the rates on the date (as shown); the bank's symbol.
    String PozitioneazaCurs(int64_t CodBanca, const String &Data);

protected:
    void DoShow() override;
    void Resize() override;

private:
    void SchimbaFormatCurs();
    void ActivareCursuri(bool Activ);
    // Rates of the file in the period into the bank shown, asking before an existing date is overwritten.
    void ExtrageCursuriDin(TMemTable &Fisier, const TPerioada &Perioada);
    bool FBanciAlocate = false;
};

// Writes the rates of the data set (its visible rows) to a rate file, and reads one back into a memory table
// with the rate file's five fields; EFCreateError / EFOpenError / EXmlError on failure.
void SalveazaFisierCurs(TDataSet &Cursuri, const String &FileName);
void IncarcaFisierCurs(TMemTable &Cursuri, const String &FileName);
// The rate file's name: one ".scv" at the end, whatever the chosen name ended in.
String NumeFisierCurs(const String &Ales);
