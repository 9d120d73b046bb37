#pragma once
// The serial lines of the document being received, each tied to a certificate: the certificate window opened for
// the line under the cursor with the receipt's defaults; its choice lands on the working serial line at once and on
// the stored serial positions when the window closes.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSource;
class TMemTable;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;

class TECertifRecept : public TQlvDBEditForm
{
public:
    TECertifRecept(int64_t aCodPart, int aTipPart, TDateTime aDataPrimire, int aTipDoc);
    ~TECertifRecept() override;
    String ClassName() const override { return "TECertifRecept"; }

    TMemTable *DS = nullptr;
    TDataSource *DSBaza = nullptr, *DSNirSer = nullptr;
    TQlvDBSQLTable *NirSer = nullptr;
    TPanel *PanelGrid = nullptr;
    TQlvDBActiveEdit *edNrCertif = nullptr, *edProvenienta = nullptr, *edObs = nullptr;
    TQlvDBLookup *lkbTara = nullptr;
    TQlvDBGrid *LLiv1 = nullptr;
    TQlvGlassButton *BClose = nullptr;
    TQlvDBDataConnection *DCTari = nullptr;

    // The certificate button of the current line (only on its "Certificat" column).
    void LLiv1EditButtonClick();
    // Writes the lines' certificates on the stored serial positions.
    void ScrieCertificate();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    bool BlocheazaStoc() const;
    int64_t FCodPart = 0;
    int FTipPart = 0;
    TDateTime FDataPrimire;
    int FTipDoc = 0;
};
