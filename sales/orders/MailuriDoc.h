#pragma once
// The goods lines of a car-service order, each assigned to a partner's location (which carries an e-mail address),
// and one e-mail per location listing the lines assigned to it. Every line mailed is linked to the mail on the
// server, so that the window shows it as sent.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDataSet;
class TDataSource;
class TFrmMail;
class TMemTable;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvListDlg;
class TQlvNiceButton;
class TQlvPaintedPanel;

class TMailuriDocFrm : public TQlvDBEditForm
{
public:
    TMailuriDocFrm(int64_t aCodDoc, int32_t aTipDoc);
    ~TMailuriDocFrm() override;
    String ClassName() const override { return "TMailuriDocFrm"; }

    TQlvPaintedPanel *PanelGrid = nullptr;
    TQlvDBGrid *gMailuri = nullptr;
    TQlvPaintedPanel *PExit = nullptr;
    TQlvNiceButton *BClose = nullptr;
    TDataSource *DSMailuriDoc = nullptr;
    TQlvNiceButton *bSend = nullptr;
    TQlvDBDataConnection *DCPart = nullptr;
    TQlvDBDataConnection *DCLocatii = nullptr;
    TQlvDBSQLTable *MailuriDoc = nullptr;
    TMemTable *MailuriDocs = nullptr;
    int64_t FCodDoc = 0;
    int32_t FTipDoc = 0;

    void InitMailuriDoc();
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void QlvDBEditFormDestroy(TObject *Sender);
    void DCPartConnect();
    void DCLocatiiConnect();
    String GetCustomSubject();
    void DoAfterPartSelectat(TDataSet *DataSet);
    void gMailuriEditButtonClick(TObject *Sender);
    // the title buttons of "Partener mail" and "Sediu partener"
    void gMailuriColumns4TitleButtonClick(TObject *Sender);
    void gMailuriColumns5TitleButtonClick(TObject *Sender);
    void bSendClick(TObject *Sender);

    // the partners' and the locations' searches (the views' searches at the grid by default): the chosen row, or
    // nullptr when cancelled
    std::function<TDataSet *(int64_t Initial)> AlegePartener, AlegeLocatie;
    // the pick list of locations (shown at bSend by default): the chosen index or -1
    std::function<int(TQlvListDlg &Lista)> ArataListaSedii;
    // the e-mail form of one message (shown modally by default)
    std::function<void(TFrmMail *Mail)> ArataMail;

protected:
    void DoShow() override;

private:
    // the locations with unsent lines, without repeats, in row order
    std::vector<int64_t> GetSetPart();
    int64_t SelecteazaSediu(const std::vector<int64_t> &Sedii);
    void CompuneMail(int64_t Sediu);
    void TrimiteMail(const String &Adresa, const String &Corp, const String &Subiect);
    void TestInitCodLocatie();
    // the location row into the current row (code, name, address)
    void PuneLocatie(TDataSet *Locatie);
    TDataSet *Locatii();
    bool FArataPrimaData = false;
};

extern TMailuriDocFrm *MailuriDocFrm;
