#pragma once
// Documents whose accounting a configuration change affects: the routines that find and mark them for
// rebuild, the window that lists them, the price-change checks of stock lines and the propagation of
// weighted-average prices to later months.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TDataSource;
class TImage;
class TLabel;
class TMemo;
class TMemTable;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvSQLConnection;
class TStringList;

// True while the confirmation window is shown: the input documents skip their post-save server step.
extern bool JurnDocs_SkipSOLVE_OBINV;

class TFormJurnDocs : public TQlvDBEditForm
{
public:
    explicit TFormJurnDocs(TComponent *AOwner);
    ~TFormJurnDocs() override;

    TLabel *LDocs = nullptr;
    TImage *Image1 = nullptr;
    TPanel *PTop = nullptr, *PExplic = nullptr, *PButoane = nullptr;
    TQlvGlassButton *BPrint = nullptr, *BSalvez = nullptr, *BCancel = nullptr, *BOk = nullptr;
    TQlvDBGrid *LGridDocs = nullptr;
    TDataSource *DSJurn = nullptr;
    TMemo *Memo1 = nullptr, *Memo2 = nullptr;

    int64_t EXPERTCodAnaliza = 0;
    bool MusaiSave = false;
    bool BlocareEdit = false;
    TQlvDBSQLTable *JurnDirtyDocs = nullptr;
    // The analysis and template of the expertise review (CodAnaliza, CodMaketa)
    TMemTable *Manevra = nullptr;
    // The expertise review: hidden unless the window is opened for it.
    TPanel *PAnaliza = nullptr;
    TDataSource *DSManevra = nullptr;
    TQlvDBLookup *BAnaliza = nullptr, *BMaketa = nullptr;
    TQlvDBDataConnection *DCAnaliza = nullptr, *DcMachete = nullptr;
    TQlvGlassButton *BIncomplete = nullptr, *BDefecte = nullptr, *BDelFaraLeg = nullptr, *BDelDefecte = nullptr,
                    *BPreluare = nullptr, *BExpert = nullptr, *BIesire = nullptr;
    // Opens the window on the review of the expertises instead of the affected documents.
    void AfiseazaExpertizari();
    void BIncompleteClick();
    void BDefecteClick();
    void BPreluareClick();
    void BDelFaraLegClick();
    void BDelDefecteClick();
    void BExpertClick();

    // The caller's open list, or (aSQL given or no list) a query of the window's own over aSQL
    void SetData(TDataSet *aJurn, const String &aSQL = String());
    void QlvDBEditFormShow(TObject *Sender);
    void FormResize(TObject *Sender);
    void LGridDocsDblClick(TObject *Sender);
    // Prints the affected documents (list 223) at the version the user chooses
    void BPrintClick(TObject *Sender);
    int ListCount() const;

private:
    bool AnalizaAleasa(const String &Sufix);
    // Tells the server the review's analysis and template.
    void AnalizaPeServer();
    // Lists Sql over the review's analysis and template.
    void ListeazaExpertizari(const String &Sql);
    // Deletes what the server's procedure picks, after the question.
    void StergeExpertizari(const String &Intrebare, const String &Procedura);
};

// Shows the affected documents; true when the user saved (accepted)
bool WannaChangeConta(TDataSet *aJurn, const String &SimbolConst);
// After a save or delete: the documents the server recorded as affected, when there are any
void DoShowDirtyDocs();
void DoShowDirtyMifix();

// Mark the documents whose journal used the changed item; false only when the user refused. An end month
// of 0 stands for the session's maximum month.
bool SetDirtyCont(int64_t aCont, int64_t aAnLunaStart, int64_t aAnLunaFin);
bool SetDirtyJurn(int64_t aTipBaza, int64_t aCodBaza, int64_t aTipCont, int64_t aCodDescr, int64_t aAnLunaStart,
                  int64_t aAnLunaFin);
bool SetDirtyTipDoc(int64_t aTipDoc, int64_t aAnLunaStart, int64_t aAnLunaFin);
bool SetDirtyBaza(int64_t aTipBaza, int64_t aCodBaza, int64_t aAnLunaStart, int64_t aAnLunaFin,
                  const String &SimbolConst = "?");
bool SetDirtyICont(int64_t aTipCont, int64_t aCodDescr, int64_t aICont, int64_t aAnLunaStart, int64_t aAnLunaFin);
bool SetDirtyDescr(int64_t aTipCont, int64_t aCodDescr, int64_t aAnLunaStart, int64_t aAnLunaFin);

// The short-journal document types as an SQL list "(0,…)"; empty when the text is empty or is not a
// comma-separated list of whole numbers (the "NULL" of a missing row is kept: it matches nothing).
String JurnalShortSQLList(const String &JurnalShort);

// ---- weighted-average prices ----
// Change lists: entries are article codes, each object a signature owned by the list's holder (see
// FreePMPObj). Signatures only detect change.
void CreatePMPObj_FromFile(TStringList *&Lista, TDataSet *Dataset, const String &CampCant, const String &CampPret,
                           const String &CampAdaos, const String &CampPUVal);
TStringList *CreatePMPObj_FromServer(const String &CampDoc, int64_t CodDoc);
void AddLIVRTOT_PMP(TStringList *&PMPObj, TStringList *&PMPObjInitial, TDataSet *Livr);
// NrLivrari, when given, answers the deliveries already made from a receipt's position (a save asks it for all its
// positions at once); otherwise the server is asked for the position.
bool CheckAfectareJurnal_NS(bool Wizzard, TStringList *&PMPObj, TStringList *&PMPObjInitial, TDataSet *NirStoc,
                            int PozPret, int PozPretOld, int PozAdaos, int PozAdaosOld, int PozIOArt,
                            int PozIOArtOld, int64_t TipIes = 0, int64_t CodIes = -1,
                            const std::function<int64_t(int64_t)> &NrLivrari = {});
bool CheckAfectareJurnal_AE(int64_t TipDoc, TDataSet *LinkAviz, const String &DenObiect);
int64_t TestDirtyNirStoc(int64_t CodNirStoc, bool SchimbareIOArt);
int64_t TestDirtyAE(int64_t TipDoc, int64_t CodLinieAviz);
// Empties a list and frees the signatures attached to its entries
void ClearPMPObj(TStringList *Lista);
void FreePMPObj(TStringList *&Lista);
// Recomputes the average prices of the listed articles from the working month to the maximum month; false
// when a step failed (the error and the articles left are reported).
bool PropagaModifPMP(TStringList *Lista1, TStringList *Lista2);
void SetLuniOnServer(int32_t An, int32_t Luna);
void MakePMPInterval(TQlvSQLConnection *aConnection, int32_t AnIni, int32_t LunaIni, int32_t AnFin, int32_t LunaFin);
