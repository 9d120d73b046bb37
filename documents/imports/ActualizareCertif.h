#pragma once
// One serial of one article: the stock serial positions it entered stock through, the deliveries taken from them
// and the customers who received them; a chosen certificate is written on the positions and the deliveries, and
// its file is mailed to the customers, one mail each.

#include "framework/controls/QlvForms.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TEdit;
class TMemo;
class TMemTable;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;

class TFrmActualizareCertif : public TQlvTitleForm
{
public:
    explicit TFrmActualizareCertif(int64_t aCodCertif);
    ~TFrmActualizareCertif() override;
    String ClassName() const override { return "TFrmActualizareCertif"; }

    // Set by the opener; CodCertif and NrCertif are also the window's result.
    int64_t CodCertif = 0;
    String NrCertif;
    int64_t CodObiect = 0, CodSerie = 0, CodPart = 0, CodTara = 0;
    int TipPart = 0;
    TDateTime DataPrimire;
    String Provenienta, Obs;
    bool FromProductie = false;

    TMemTable *DS = nullptr;
    TDataSource *DSBaza = nullptr, *DSSerii = nullptr, *DSLivrari = nullptr, *DSPart = nullptr;
    TQlvDBSQLTable *LiniiDeStoc = nullptr, *Livrari = nullptr, *Parteneri = nullptr, *TmpMail = nullptr;
    TPanel *PSus = nullptr;
    TQlvDBLookup *lkbArticol = nullptr, *lkbSerie = nullptr, *lkbCertif = nullptr;
    TQlvGlassButton *btGenerare = nullptr, *btActualizareStoc = nullptr, *btDel = nullptr, *btnIesie = nullptr,
                    *btActualizareLivr = nullptr, *QlvDBButton1 = nullptr, *QlvNiceButton1 = nullptr,
                    *btnDelT = nullptr;
    TQlvDBGrid *grdSerii = nullptr, *grdLivrari = nullptr, *grdPart = nullptr;
    TPageControl *tabLivrMail = nullptr;
    TTabSheet *TabLivrari = nullptr, *TabMail = nullptr;
    TEdit *edExped = nullptr, *edSubiect = nullptr;
    TMemo *memo = nullptr;
    TRadioGroup *rgTipMail = nullptr;
    TQlvDBDataConnection *DCCertif = nullptr, *DCSerii = nullptr, *DCNArtObj = nullptr;

    static void SetObiectCurent(int64_t aCodObiect);
    // The texts of the three lists for the working record's serial and the chosen certificate.
    String V_NIRSER() const;
    String V_LIVRARI() const;
    String V_INFOPART() const;

    void AfterSelectCertif(TDataSet *Ales);
    void ClearDate();
    void btGenerareClick();
    void btActualizareStocClick();
    void btActualizareLivrClick();
    void grdLivrariDblClick();
    // Sends one mail per listed partner; false when a check stopped it.
    bool TrimitereMail();

protected:
    void DoShow() override;

private:
    void ConecteazaCertif();
    void ConecteazaSerii();
    void ConecteazaArticole();
    bool PregatesteArticol();
    bool PregatesteSerie();
    bool PregatesteCertif();
    void ArticolAles();
    void SerieAleasa();
    void ResetCertif();
    void ReiaViewCertif();
    void SendMail(int Tip);
    // Writes the chosen certificate on each listed row that does not carry it, each committed on its own.
    void ActualizeazaRanduri(TQlvDBSQLTable *Lista, const String &Mesaj, const String &Tabela, const String &Cheie,
                             const char *Camp, bool Marcheaza);
    int64_t Camp(const char *Nume) const;
};
