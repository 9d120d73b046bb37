#pragma once
// The choice of a trial balance cumulated over firms: the current firm's balance exported to a balance file, or the
// balance files of other firms cumulated into the session's TMP_LIST_BALCUMUL, each row matched to an account of
// the common chart of coupled firms or of the current firm's chart.

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TLabel;
class TListBox;
class TMemTable;
class TPanel;
class TQlvDBActiveEdit;
class TQlvGlassButton;
class TQlvSQLConnection;
class TRadioGroup;
class TEdit;
class TStringList;

class TFrmLstBalFirme : public TQlvDBEditForm
{
public:
    explicit TFrmLstBalFirme(TComponent *AOwner);
    ~TFrmLstBalFirme() override;
    String ClassName() const override { return "TFrmLstBalFirme"; }

    // The balance files' folder under the program folder, with a trailing '/'.
    static String FolderBalanta();
    // "Bal" + year + two-digit month + "_" + the firm's short name [+ "_" + the subunit's name] + ".fds".
    static String NumeFisierBalanta(int32_t An, int32_t Luna, const String &Firma, const String &Subunitate);

    // Writes the current firm's balance of the working month to its balance file; the file's full path.
    String SaveTmp();
    // Cumulates the selected files into TMP_LIST_BALCUMUL; false when some firm or row was refused (the accepted
    // rows are stored all the same).
    bool LoadTmp();
    // The accounts the files' rows are matched to, for the chart and balance kind set on the server.
    void LoadConturi(TMemTable *dsCont);

    void bOkClick(TObject *Sender);
    void bAddTmpFilesClick(TObject *Sender);
    void bDelTmpFilesClick(TObject *Sender);
    void rgPlanConturiClick(TObject *Sender);
    void radOperatieClick(TObject *Sender);
    void bConfigClick(TObject *Sender);
    void DoAspect();
    void DoAspectGeneral();

    TQlvSQLConnection *_Connection = nullptr;
    int32_t _ID = 0, _VER = 0;
    bool PentruBilant = false;
    TMemTable *Buffer = nullptr;
    TDataSource *DsBuffer = nullptr;
    String vCale, vSimbMoneda, vSimbBanca;
    // The messages of the last cumulation, as written to the error log.
    TStringList *Erori = nullptr;

    TPanel *pOperatie = nullptr, *pFisiere = nullptr, *pPlan = nullptr, *pValuta = nullptr, *pButoane = nullptr;
    TRadioGroup *radOperatie = nullptr, *BSubunit = nullptr, *rgPlanConturi = nullptr, *rgTipBal = nullptr,
                *rgValuta = nullptr;
    TLabel *lSubunit = nullptr, *lFisiere = nullptr, *lClasa = nullptr;
    TListBox *lstSelTmpFiles = nullptr;
    TQlvGlassButton *bAddTmpFiles = nullptr, *bDelTmpFiles = nullptr, *bConfig = nullptr, *bOk = nullptr,
                    *bCancel = nullptr;
    TEdit *edClasa = nullptr;
    TQlvDBActiveEdit *RCurs = nullptr;

protected:
    void DoShow() override;

private:
    String CheieStare() const;
    bool FStareRestaurata = false;
};
