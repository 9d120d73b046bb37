#pragma once
// The state strip of a document form (operated, blocked, cancelled, the state panels, the archive and
// associated-documents buttons) and the answer whether the document on which a module's master table stands
// may still be changed or deleted.

#include "session/ConstGlobals.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>
#include <functional>
#include <vector>

class TMemTable;
class TObject;
class TQlvDBTable;
class TQlvDBEditForm;
class TQlvDBActiveCheckBox;
class TQlvPaintedPanel;
class TQlvTouchButton;
class TQlvActiveLabel;
class TQlvFmtLabel;
class TImage;
class TDateTime;
class TQlvSQLConnection;

using TCanDeleteDocAnulat = std::function<bool()>;

class TQlvDocStatus
{
public:
    // The picture the state panels show.
    enum TStare
    {
        stNimic,
        stOperat,
        stNeoperat,
        stAnulat
    };

    int64_t EXPERTCodAnaliza = 0;
    int32_t TipDoc = 0;
    TQlvDBTable *DetailTbl = nullptr;
    TQlvDBTable *Tbl = nullptr;
    TDocsKind Kind = dkIntrari;
    TQlvDBActiveCheckBox *bOperat = nullptr, *bBlocat = nullptr, *bAnulat = nullptr;
    TQlvPaintedPanel *pOpBloc = nullptr, *pRedCross = nullptr;
    TImage *iOperat = nullptr, *iNeoperat = nullptr, *iBlocat = nullptr, *iRedCross = nullptr;
    TQlvTouchButton *BAsoc = nullptr, *BArhiva = nullptr, *BExpert = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvDBEditForm *EditFrm = nullptr;
    TQlvFmtLabel *NumeDocLabel = nullptr;
    String SubunitateCaption;
    TCanDeleteDocAnulat FCanDeleteDocAnulat;
    bool FStergeStingeriTrezor = false;
    TQlvDBTable *MasterTbl = nullptr, *DetTbl = nullptr;
    // Set by the outputs' test when the document is settled by cash and bank alone and FStergeStingeriTrezor
    // allows removing those settlements: the deletion removes them in its own transaction (StergeStingeriTrezor).
    bool StingeriTrezorDeSters = false;

    // What the strip shows now: the state picture and the blocked mark in its corner.
    TStare Stare = stNimic;
    bool ArataBlocat = false;

    void InitDoc(int32_t aTag, TQlvDBTable *aTbl, TQlvDBTable *aTbl1);
    void InitControls(TQlvDBEditForm *aEditFrm, TQlvTouchButton *aBArhiva, TQlvTouchButton *aBExpert,
                      TQlvActiveLabel *aLArhiva, TQlvActiveLabel *aLExpert, TQlvDBActiveCheckBox *abOperat,
                      TQlvDBActiveCheckBox *abBlocat, TQlvDBActiveCheckBox *abAnulat, TQlvPaintedPanel *apOpBloc,
                      TQlvPaintedPanel *apRedCross, int64_t aSubunit, int64_t aCodDoc, TQlvTouchButton *aBAsoc);
    // The name label and the four pictures (owned by the edit form), then the state.
    void InitImages(int64_t aSubunit, int64_t aCodDoc);
    void BArhivaClick(TObject *Sender);
    void BAsocClick(TObject *Sender);
    // Opens the document's expertise in the chosen analysis project, or adds one; an expertise left without lines
    // is removed again. A sender with a negative tag needs the right "BLIND".
    void BExpertClick(TObject *Sender);
    // The analysis project of the expertise into EXPERT_CodAnaliza: 0 when the document has none, the only one,
    // or the one chosen from the list (-1: the choice was cancelled).
    void GetCodAnaliza();
    // Fills the header of a new expertise: the document and the project.
    void GenerareExpert(TObject *Modul, TDataSet *Antet);
    // A new complaint about the document whose header and lines the tables hold.
    void DoReclamatie(TQlvDBTable *Mast, TQlvDBTable *Det);
    // Fills the new complaint of the complaints module from MasterTbl and DetTbl.
    void GenerareReclamatie(TObject *Sender);
    void ReflectActualState(int64_t aSubunit, int64_t aCodDoc);
    void ClickMe(TObject *Sender, TCheckBoxState OldState, TCheckBoxState NewState, bool &AllowChange);

    // The family rules of the documents other documents rely on; a family without rules allows the change.
    bool ChangeIsPossible();
    bool DeleteIsPossible();
    bool TestIntr();
    bool TestTransf();
    bool TestIes();
    bool TestTrez();
    bool TestCmdF();
    bool TestCmdC();
    bool TestCmdSub();
    bool TestCmdG();
    void MesajLivrare();
    void MesajDejaFacturat();
    void MesajDejaAvizFacut();
    void MesajAlteTrez(const String &InfoSuplim);
    // The reservation of a rental order: vehicle and start, only for one row with different units.
    static bool GetRac(int64_t CodComanda, int64_t &Auto, TDateTime &Start);
    // The code of the document the rules look at: the browse row's, else the table's.
    int64_t CodDocument() const;

    void SetKind();
    // The kind of document written on the state panel.
    static String NumeDoc(int32_t TipDoc);
    // The same, with the sub-type of the header (its 37th column, the 35th for transfers) and the edit form.
    String NumeDocument() const;

private:
    // Shows the pictures of Stare and ArataBlocat.
    void ArataImagini();
    bool InEditare() const;
    bool Marcat(const char *Camp) const;
    void SetCamp(const char *Camp, int Valoare);
    void Enable(TQlvDBActiveCheckBox *c, bool e);
};

class TControl;
class TLabel;
// The firm schema the reversal-lines commands read the documents from: the current firm's, unless several firms
// are available for import and the user chooses one from the list shown at Control.
String GetSkemaImport(TControl *Control);

// Writes on the label the number of expertises of the document; nothing without a label.
void DoCaptionExpert(TLabel *LExpert, int32_t TipDoc, int64_t CodDoc);

// Removes the cash and bank settlements of an output on Conn (the session's main connection when null); the
// deletion of the output runs it in its own transaction, so that a deletion that does not happen keeps them.
void StergeStingeriTrezor(int64_t CodIes, TQlvSQLConnection *Conn = nullptr);
// Tells the user the settlements are gone, once the deletion that removed them is committed.
void AnuntaStingeriTrezorSterse();

// The document family's general test whether the current document of the table may be deleted: a short-lived
// status object asked DeleteIsPossible. Each refusal is shown. StingeriDeSters (when given) is set when the
// deletion is to remove the document's cash and bank settlements (StergeStingeriTrezor).
bool CanDeleteDoc(int32_t aTag, TQlvDBTable *aTbl, const std::function<bool()> &TestDeleteDocAnulat = nullptr,
                  bool StergeStingeriTrezor = false, bool *StingeriDeSters = nullptr);

// ---- document utilities shared by the document and nomenclature forms ----

class TComponent;
class TControl;
class TDataSet;
class TField;
class TLabel;
class TButton;
class TQlvDBDefNavigatorToolbar;
struct TMsg;

// The window of files attached to a document or record, chosen by type number; nothing for code or type 0.
void DeschideDocumente(TComponent *AllignForm, int64_t CodDoc, int32_t TipDoc);
// The archive buttons: with the right "ARHIHADOC" opens the files of the record whose code is the dataset's first
// field and then writes their count on the label (when given); without it, the access-denied message.
void ArhivaClick(TComponent *AllignForm, TLabel *LArhiva, TDataSet *aDataset, int32_t aNom);
// Writes on the label the number of files attached to the record; nothing without a label.
void DoCaptionArhiva(TLabel *LArhiva, int32_t TipDoc, int64_t CodDoc);
// A document's display name, from the server.
String GetDenDoc(int64_t CodDoc, int64_t TipDoc, int64_t IndexDoc);
// The expertise of a document: its code when there is exactly one, else -1; Cate the number found. The lookup is
// remembered in the EXPERTIZE_ globals.
int64_t GetCodExpertiza(int64_t CodAnaliza, int64_t CodDoc, int64_t TipDoc, int32_t &Cate);
// The serials delivered on the current total line, in a pick list at the clicked control. Livr1 is left unfiltered.
void AfiseazaSerii(TDataSet *LivrTot, TDataSet *Livr1, TControl *Sender);
// The secondary-unit quantities and dimensions of a receipt line; true, or the message and a silent abort.
// ObjStoc (the row with the article's unit settings) defaults to NirStoc.
bool TestCantUM1_2(TDataSet *NirStoc, bool SkipValidareUM1, bool SkipValidareUM2, TDataSet *ObjStoc = nullptr);
// Whether the user may open a document someone else created ("DocUserCurent" 1 keeps documents below type 32 to
// their creator).
bool CreatorOk(TQlvDBTable *aTable, int32_t TipDoc);

// ---- the stepping wizard: presses the navigator's buttons for the user, one step per posted message ----

inline constexpr unsigned WM_QLV_WIZARD = 3024;

// One step of a cycle.
class TWAction : public TObject
{
public:
    int16_t Tip = 0;
    bool Lansat = false;
    double DVal = 0;
    int32_t IVal = 0;
    String SVal; // at most 50 characters
};

class TAcceleratorObj : public TObject
{
public:
    TAcceleratorObj(TQlvDBEditForm *aForm, TQlvDBDefNavigatorToolbar *aNavToolbar);
    ~TAcceleratorObj() override;
    TAcceleratorObj(const TAcceleratorObj &) = delete;
    TAcceleratorObj &operator=(const TAcceleratorObj &) = delete;

    TNotifyEvent FBeforeSaveDoc;
    std::vector<TWAction *> ActionColl; // owned
    int32_t User = 0;
    int32_t TipDialog = 0;
    bool AccelPornit = false;
    bool WizRunning = false;
    bool StopWizard = false;
    TQlvDBEditForm *Forma = nullptr;
    int32_t WizCounter = 0;
    int32_t CateDeFacut = 5;
    int32_t IndexFacute = 0;
    TQlvDBDefNavigatorToolbar *NavToolbar = nullptr;
    TField *FldOperat = nullptr;
    // Flags the document modules leave for the wizard (10: the last save was refused; 9: no list of documents to
    // repost after a save).
    bool UserFlag[16] = {};

    virtual void Init(int32_t Last);
    virtual void MyMessage(TMsg &Msg, bool &Handled);
    virtual void StartWizard();
    void Load();
    void Save();
    TWAction *NewAction(int32_t Tip, bool Lansat, double DVal, int32_t IVal, const String &SVal);
    void EmptyColl();
    // MyMessage as the application's message hook (Application->OnMessage).
    std::function<void(TMsg &, bool &)> MessageHook();

protected:
    // The number of steps of one cycle.
    virtual int32_t CateActiuni() const { return 3; }
    // Performs one step.
    virtual void FaPas(TWAction *a);
    bool DocOperat();
    bool InEditare() const;
    // Posts the next step's message to the form.
    void Posteaza();
    // Clicks the button when the step is enabled and the button visible and enabled, else stops the run.
    void Apasa(TWAction *a, TButton *Buton);
};

// Presses a given button (the e-invoice one) instead of Edit and Save, for up to 1000 documents, without asking.
class TAccelXMLObj : public TAcceleratorObj
{
public:
    TAccelXMLObj(TQlvDBEditForm *aForm, TQlvDBDefNavigatorToolbar *aNavToolbar, TButton *aBXML);

    TButton *BXML = nullptr;

    void Init(int32_t Last) override;
    void StartWizard() override;

protected:
    int32_t CateActiuni() const override { return 2; }
    void FaPas(TWAction *a) override;
};

class TButton;
class TMenuItem;
class TPopupMenu;
class TQlvNetscapeToolbar;

// The strip of up to ten buttons of a document form's toolbar panel that the user fills with the add menus'
// commands: a right click on a button gives it the command last run from a menu (or clears it); a command is
// the tag of a menu item. The assignments are kept with the form's settings.
class TSpeedBtnObj
{
public:
    TSpeedBtnObj(TQlvNetscapeToolbar *aPBtn, TPopupMenu *aPopupAdd, TButton *aSenderBtn, TPopupMenu *aPopupAdd1);

    int Count = 0;
    TQlvTouchButton *SpeedButtons[10] = {};
    TQlvNetscapeToolbar *PBtn = nullptr;
    TPopupMenu *PopupAdd1 = nullptr, *PopupAdd = nullptr;
    TButton *SenderBtn = nullptr;
    // The item of the last command run from a menu, waiting for a button.
    TMenuItem *SpeedBTN_LastMenuItem = nullptr;

    void BtnClick(TObject *Sender);
    void BtnAssign(TObject *Sender);
    void BtnsInit();
    void ReadChild(TQlvDBEditForm *Form);
    void WriteChild(TQlvDBEditForm *Form);
    void PBtnResize();
    // The first leaf item of the add menus with that tag, or none.
    TMenuItem *CautaComanda(intptr_t Tag) const;
};

class TWinControl;
class TComponent;

// The state controls of a document form that TQlvDocStatus::InitControls drives, made in one row on Parent from
// (L, T) into the form's fields: the document mark PRedCross (Latime wide, with its caption), the Op/Neop mark, the
// archive and expertise buttons with their counters and the links button, named as the forms name them.
void CreeazaControaleStare(TComponent *Owner, TWinControl *Parent, int L, int T, const String &CaptionDoc, int Latime,
                           TQlvPaintedPanel *&PRedCross, TQlvPaintedPanel *&POpBloc, TQlvTouchButton *&BArhiva,
                           TQlvActiveLabel *&LArhiva, TQlvTouchButton *&BExpert, TQlvActiveLabel *&LExpert,
                           TQlvTouchButton *&BAsoc);
