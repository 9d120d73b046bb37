#pragma once
// Helpers that list callers and selection forms share: the list catalogue (procedures, version names, the
// version the user wants, the default printout version of a unit or partner), the code selectors that write
// chosen codes as filter rows, the work tables, sequences and the reference balance, and the choice queries.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TComponent;
class TQlvSQLConnection;

// ---- the list catalogue and list versions ----

// The server procedure of a list (empty when it has none); ListaName receives the name of its first version
// that has one.
String ListStoredProcName(TQlvSQLConnection *aConnection, int32_t ListID, String &ListaName);
// The name of a version; "??Cod sters: ID<id>.Ver<ver>" when the catalogue no longer holds it.
String GetListaName(int64_t Id, int64_t Ver);
// The version of a catalogue row code, -1 when the row does not exist; ID receives its list id (0 then).
int64_t GetVersiuneLista(int64_t CodLista, int64_t &ID);

// Asks which version of list Id to run (no dialog for a single version unless AfisareCu1Inreg); true when one
// was chosen, its packed reference then in Sender's Tag (untouched otherwise). CuSalvare remembers the answer.
bool CereVerLista(int64_t Id, TComponent *Sender, bool AfisareCu1Inreg, const String &Titlu, bool CuSalvare);
// Asks for several versions and the automatic choice; LVer receives the packed references in dialog order, or
// stays null when none was chosen (then false).
bool CereMultiVerLista(std::unique_ptr<std::vector<intptr_t>> &LVer, bool &AUTOMATIC, int64_t Id, TComponent *Sender,
                       bool AfisareCu1Inreg, const String &Titlu, bool CuSalvare);

// The default printout version of a management unit for that list; true (packed into Sender's Tag) when set.
bool VerListaImplicitaPeGestiune(int64_t CodGest, int32_t IdLista, TComponent *Sender);
// The default printout version of a partner, else (quiet) the user's remembered one, else for lists 101 and
// 140 the firm's constant; true (packed into Sender's Tag) when one is found.
bool VerListaImplicitaPePartener(int64_t CodPart, int32_t IdLista, TComponent *Sender, bool QuietMode);
// The delivery-disposition list of a document kind: 102, 85 or 84.
int32_t GetIdListaDispLivr(int32_t TipDoc);
// The management unit's version of that delivery-disposition list, -1 when none.
int64_t GetVerListaDispLivr(int64_t CodGest, int32_t TipDoc);

// ---- filter rows, work tables, sequences and the reference balance ----

class TQlvDBStoredProc;

// Empties TMP_MANEVRA_LISTE: in a transaction of its own (CuPragma, which wins), truncated, or deleted inside
// the caller's transaction.
void CleanTemp(TQlvSQLConnection *aConnection, bool Trunchiere, bool CuPragma);
// One filter row (FILTRU, VALOARE, FILTRU1, VALOARE1, FILTRU2, VALOARE2); the first value comes before the
// second name. Without CuPragma the insert commits the connection's transaction.
void SetFiltre(TQlvSQLConnection *aConnection, const String &pFiltru, const String &pVal, const String &pVal1,
               const String &pFiltru1, const String &pVal2, const String &pFiltru2, bool CuPragma);
// The connection a list job runs on: a pooled one only with multithreading on, outside month-end closing and
// configuration mode; the main connection otherwise.
TQlvSQLConnection *GetAFreeConnection();
int64_t GetSecventa();
void CreazaTabela(const String &Nume, const String &Cols, const String &User);
void StergeTabela(const String &Nume);
// The next display order of a new version of the list; 0 when the server cannot answer.
int64_t GetNextOrdine(int32_t ListId);
// The label a reference balance is stored under: "Iun2024".
String Eticheta_Balanta(int32_t An, int32_t Luna);
// Computes the trial balance of the working month and stores it as its reference (right "FIXAREBALA").
void FixareBalantaEtalon(TComponent *Sender);
// While a scheduled job's list parameters are recorded: records the procedure's call for job line aCodJob1;
// true when a record was written.
bool SetVariabileLista(TQlvDBStoredProc *aStoredProc, int64_t aSubunit, int64_t aCodJob1);

// ---- choice queries of selection forms (SQL texts: code, name[, 0 FLAG]) ----
String CT_MIFIX();
String CT_CODMIFIX();
String CT_NRINV();
String CT_IOART_STOC();
String CT_IOART_STOC_CU_ADOAS();
String CT_TEME(const String &Cursuri);
String CT_CLASEART();
String CT_CLASEART_SIMBOL();
String CT_CLASEARTS();
String CT_AUTO();
String CT_SOFERI();
String CT_GEST();
String CT_SECTII();
String CT_GEST_NO4();
String CT_DETALIERI(int32_t Saptamana, int64_t CodNecesar);
String CT_DETALIERI_S(int32_t Saptamana, int64_t CodNecesar);

// ---- code selectors of selection forms ----

class TControl;
class TDataSet;
class TListBox;
class TObject;
class TQlvDBDataConnection;
class TQlvDBSQLTable;
class TQlvListDlg;
class TQlvTreeView;
class TTreeNode;

// The code a list-box item or pick-list item carries (owned by its selector).
class TCodString;
// The record of a tree node: the master code and the detail code (empty for a master node).
struct TObjID
{
    String codM, codD;
};
// The code held by a list-box item's object; empty when it carries none.
String CodOfItem(TObject *Obj);
// A new code object for a list-box item (its owner frees it).
TObject *NewCodItem(const String &Cod);
// Frees the code objects of a list box's items and empties it.
void ClearCodItems(TListBox *ListBox);
// Frees the records of a tree's nodes and empties it.
void ClearTreeRecords(TQlvTreeView *Tree);

// Masters and, optionally, their details in a two-level tree view.
class TSelTreeObj
{
public:
    TSelTreeObj(TQlvTreeView *pTree, const String &pSQLMaster, const String &pSQLDetail);
    ~TSelTreeObj();
    TSelTreeObj(const TSelTreeObj &) = delete;
    TSelTreeObj &operator=(const TSelTreeObj &) = delete;

    void RefreshObject();
    TTreeNode *GetNode(const TObjID &Id) const;
    void AddNode(const String &codM, const String &denM);
    void DlgOnItemSelect(TObject *Sender, int AItem);
    void ClearLoadedRecs();
    void GetListDlg(TControl *Control);
    void RemoveItem();
    void ReadAllCodMaster(TQlvSQLConnection *aConnection, const String &Filtru);
    void ReadCodMaster(TQlvSQLConnection *aConnection, const String &Filtru);
    void ReadCodDetail(TQlvSQLConnection *aConnection, const String &Filtru);
    void ReadCodCombinat(TQlvSQLConnection *aConnection, const String &Filtru);
    bool Gol() const;
    int MasterCount() const;
    int CountCombinat();
    int SelCountCombinat() const;
    TQlvListDlg *Dialog() const { return Dlg.get(); }

private:
    void OpenQueries();
    std::unique_ptr<TQlvListDlg> Dlg;
    bool Cu_Detalii = false;
    std::unique_ptr<TQlvDBSQLTable> dsMaster, dsDetail;
    TQlvTreeView *oTree = nullptr;
};

// Codes in a list box, chosen from an SQL text or from a view of a data module.
class TSelListBoxObj
{
public:
    TSelListBoxObj(TListBox *pListBox, const String &pSQL, bool pForceClear, TQlvDBDataConnection *dataCon = nullptr);
    ~TSelListBoxObj();
    TSelListBoxObj(const TSelListBoxObj &) = delete;
    TSelListBoxObj &operator=(const TSelListBoxObj &) = delete;

    void GetListDlg(TControl *Control);
    void DlgOnItemSelect(TObject *Sender, int AItem);
    void ClearLoadedRecs();
    void AddItem(const String &codM, const String &denM);
    void RemoveItem();
    void ReadCodMaster(TQlvSQLConnection *aConnection, const String &Filtru);
    bool Gol() const;
    int MasterCount() const;
    TQlvListDlg *Dialog() const { return Dlg.get(); }

private:
    std::unique_ptr<TQlvListDlg> Dlg;
    TListBox *oListBox = nullptr;
    bool ForceListClearOnDestroy = false;
    std::unique_ptr<TQlvDBSQLTable> dsMaster;
    TQlvDBDataConnection *dcSelData = nullptr;
};

// Codes in a list box, chosen from a dataset handed over by the form (the selector frees it).
class TSelDataSetObj
{
public:
    TSelDataSetObj(TListBox *pListBox, TDataSet *dataSet, bool MultiSelect);
    ~TSelDataSetObj();
    TSelDataSetObj(const TSelDataSetObj &) = delete;
    TSelDataSetObj &operator=(const TSelDataSetObj &) = delete;

    void GetListDlg(TControl *Control);
    void DlgOnItemSelect(TObject *Sender, int AItem);
    void AddItem(const String &codM, const String &denM);
    void RemoveItem();
    void ReadCodMaster(TQlvSQLConnection *aConnection, const String &Filtru);
    void ReadCodMasterForce(TQlvSQLConnection *aConnection, const String &Filtru);
    void ClearLoadedRecs();
    TQlvListDlg *Dialog() const { return Dlg.get(); }

private:
    std::unique_ptr<TQlvListDlg> Dlg;
    TListBox *oListBox = nullptr;
    std::unique_ptr<TDataSet> dsMaster;
    bool FMultiSelect = false;
};
