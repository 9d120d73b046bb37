#pragma once
// The quality certificate card: number (typed or from the certificates' book), date received, article object and
// serial, supplier or producing warehouse, producer, country, provenance, remarks, the stored file, its attached
// documents and the firm's own fields; printed, saved and loaded as a template.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TField;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBLookup;
class TQlvGlassButton;

// The certificate record's columns, by position.
namespace certifcol
{
enum : int
{
    CodCertif = 0, NrCertif = 1, DataPrimire = 2, Fisier = 3, CodPart = 4, CodObiect = 5, CodSerie = 6,
    NumeFisier = 7, Ext = 8, Subunitate = 9, Provenienta = 12, CodTara = 13, Obs = 14, TipPart = 15, CodGest = 16,
    CarnetDoc = 17, SeriaDoc = 18, DenObiect = 19, Productie = 20, CodProducator = 21, CodExternObj = 22,
    CodInternObj = 23, FactA = 24, FactB = 25, FactC = 26, AreCarnetDoc = 27
};
}

class TFrmCertif : public TQlvDBEditForm
{
public:
    explicit TFrmCertif(TComponent *AOwner);
    ~TFrmCertif() override;
    String ClassName() const override { return "TFrmCertif"; }

    TQlvDBLookup *lkbArticol = nullptr, *lkbSerie = nullptr, *lkbProducator = nullptr, *lkbPartener = nullptr,
                 *lkbTara = nullptr, *BCarnetDoc = nullptr;
    TQlvDBActiveEdit *codExtern = nullptr, *codIntern = nullptr, *edProvenienta = nullptr,
                     *QlvDBActiveEdit2 = nullptr, *edSerieDoc = nullptr, *edNrCertif = nullptr,
                     *edDataPrimire = nullptr;
    TQlvDBActiveCheckBox *ChkTipPart = nullptr, *chkAreCarnetDoc = nullptr;
    TLabel *factIntr = nullptr, *LArhiva = nullptr, *nrCertifLanbel = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvGlassButton *BExtCmd = nullptr, *QlvDBTouchButton1 = nullptr, *BAsoc = nullptr, *BArhiva = nullptr,
                    *BMaketa = nullptr;
    TPopupMenu *PopupLink = nullptr;
    TMenuItem *SalvareSABLON = nullptr, *ImportdinSABLON = nullptr;
    TQlvDBDataSource *DSExtMaster = nullptr, *DSExtDetail = nullptr;
    TQlvDBDataConnection *DCNArtObj = nullptr, *DCSerii = nullptr, *DCPart = nullptr, *DCTari = nullptr,
                         *DCGest = nullptr, *DCCarnetDoc = nullptr;

    static void SetObiectCurent(int64_t aCodObiect);
    // A stock serial position carries the certificate.
    static bool CertifInUse(int64_t aCodCertif);
    // "Factura intrare:  " and the invoice's texts; empty when the first two are.
    static String TextFacturaIntrare(const String &A, const String &B, const String &C);
    // A file's name split at its last "." (no extension without one).
    static void ImparteNumeFisier(const String &FileName, String &Nume, String &Ext);

    void AfterMasterTableRecordChanged();
    void SetControlsEnableState();
    void setAreCarnetVisualControls();
    bool useCarnetDoc() const;
    void BaseDSRecordChanged();
    void BaseDSDataChange(TField *Field);
    void lkbArticolClick();
    bool lkbSerieClick();
    void BPrintClick();
    void BArhivaClick();
    void BExtCmdClick();
    void SalvareSABLONClick();
    void ImportdinSABLONClick();
    // Loads a file into the certificate.
    void btImportClick();
    void ImportFisier(const String &FileName);
    void btExportDocClick();

protected:
    void DoShow() override;

private:
    TDataSet *T() const;
    bool InEditare() const;
    void LegaPartener(bool Gestiune);
    void ArataArticol();
    void ArataArhiva();
    void ReiaSerii();
    bool FInSchimbare = false;
};
