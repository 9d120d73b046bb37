#pragma once
// The main chart of accounts: its data module (accounts with their monthly descriptions, opening balances,
// previous turnovers, their subunit splits and closing types, the account choosers of the suite) and the
// routines that turn account codes into symbols and back: the main chart from the constants holder's monthly
// cache, the secondary and tertiary charts from the server.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TCanvas;
class TBitmap;
class TColumn;
class TControl;
class TDataSet;
class TKConst;
class TStringList;
class TDetailAnLuna;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;
struct TRect;

class TDBNCont : public TQlvDBModule
{
public:
    TDBNCont(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBNCont() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NContTable = nullptr, *NContTableSelect = nullptr;
    TQlvDBDetailTable *NCont1 = nullptr, *NContSold = nullptr, *NContRul = nullptr, *NContSoldSub = nullptr,
                      *NContRulSub = nullptr, *NCont1Sub = nullptr, *NCONTEXT = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicSelect = nullptr;

    // Extension columns of NCONTEXT: names, lookup definitions, lookup kinds ("0" plain).
    std::unique_ptr<TStringList> Coloane_Conturi, LookUpColoane_Conturi, TipColoane_Conturi;
    std::unique_ptr<TDetailAnLuna> NCont1_DetailObj;
    bool Initializari = false;
    int64_t CodParinteAnaliticSters = 0;
    // The views the copy of a new description checks its accounts against (the chart form's choosers); unset:
    // this module's ViewMicSelect data and, for the secondary chart, none (the account is kept out).
    TDataSet *ConturiAlegere = nullptr, *ConturiSecundareAlegere = nullptr;

    String GetSimbolParinte(int64_t Cod);
    int32_t GetNivelCont(int64_t CodParinte);
    String ExtractAnalitic(const String &Simbol, int64_t CodParinte);
    bool AnaliticeActive(int64_t Cod);
    void DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next);
    // The browse text for the extension columns at hand (ViewMare's customize-SQL event).
    String BrowseSql() const;

    void ViewMareCustomizeSqlText(TObject *Sender);
    void NContTableNewRecord(TDataSet *DataSet);
    void NContTableBeforePost(TDataSet *DataSet);
    void NContSoldNewRecord(TDataSet *DataSet);
    void NContRulNewRecord(TDataSet *DataSet);
    void NCont1AfterInsert(TDataSet *DataSet);
    void NCONTEXTNewRecord(TDataSet *DataSet);
    // Reads the extension columns of NCONTEXT into the three lists (none, and no join, when the table is gone).
    void PreiaStructExtensie();
    // The browse's search grid gets the extension columns, hidden, named "X_" + column.
    void AddColConfigConturi(TObject *Grid);
    // Tree and cells of the three views; Sender is the grid (its data set's current row is drawn) or the data set.
    void ViewMareCheckNodeType(TObject *Sender, TColumn *DrawColumn, int ACol, int ARow, bool &IsLeaf, int &Level);
    void ViewMareDrawTreeIcon(TObject *Sender, TCanvas *Canvas, TBitmap *Bitmap, TColumn *DrawColumn, int ACol,
                              int ARow, bool IsLeaf, int Level, bool &Painted);
    void ViewMareDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                           uint32_t State, bool &Painted);
    // The glyph the tree icon takes for the row: 0 glPermis, 2 glSurub, -1 none (the grid's own).
    static int IconCont(TDataSet *Row, int32_t LunaLucru);
    void AddColumnNewEntry(TDataSet *DataSet);

    // Save and delete rules of an account (the master table's events).
    void NContTableValidatePost(TObject *Sender, bool &CanPost);
    void NContTableBeforeNetDelete(TObject *Sender);
    void NContTableAfterNetPost(TObject *Sender);
    void NContTableAfterNetDelete(TObject *Sender);
    // Opening-balances mode: the balance and turnover against their subunit split; false (told) when refused.
    bool VerificaSubunitati();
    // Makes the user distribute the parent's balances on its analytics until they add up or he gives up.
    void EditRepartizareSoldRul(int64_t CodParinte);
    // The parent's distribution of the working month adds up to its balance and turnovers (none: it does).
    static bool RepartizareCoerenta(int64_t CodParinte);
    static void ResetCache();

    // NCONTEXT exists: the browse joins it.
    bool ExistaExtensie = false;

private:
    std::unique_ptr<TQlvDBSQLTable> FConturiImplicit;
    void GetNivel(TDataSet *Tot, int64_t Cod, int32_t &Nivel);
};

extern TDBNCont *DBNCont;

// The account's symbol; empty when the working month's chart does not hold it (null holder: the session's).
String GetSimbolCont(int64_t CodCont, TKConst *aKConst = nullptr);
// The account with that symbol in chart Plan (0 main, exact spelling; 1 secondary, 2 tertiary, case ignored);
// 0 when there is none or Plan names no chart.
int64_t GetCodContBySimbol(const String &Simbol, uint8_t Plan = 0, TKConst *aKConst = nullptr);
bool EsteCodCont(int64_t CodCont);
String GetDenumireCont(int64_t CodCont);
// The chooser of the accounts waiting in NCONT_NEWENTRY; Simbol "?" and Cod 0 when nothing was chosen.
void SelectNCont_NewEntry(TControl *Owner, int64_t &Cod, String &Simbol, String &Denumire, String &Name,
                          int32_t &TipCont, int32_t &AnStart, int32_t &LunaStart);
// The credit column of a debit balance column and back, for a bifunctional account; "" otherwise.
String AsocColumn(bool Bifunctional, const String &Coloana);
bool ColIsDebit(const String &Coloana);
// The chart forms' current record for display: a browsed record is not loaded by the view, so it is loaded
// by an edit and its cancel (which reloads); a record someone else edits stays unloaded.
void IncarcaInregistrarea(TQlvDBMasterTable *t);
