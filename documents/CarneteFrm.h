#pragma once
// The number books of the firm: name, series, symbol, range, warning limit and flags of a book, the templates
// that use it, the users it is dedicated to, the retail workstation it is tied to and its free ranges, with
// the rebuild of those ranges. The books module keeps, checks and saves the data; this form adds the choosers.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/vcl/Forms.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;

class TButton;
class TListBox;

// The users of the firm, one to pick.
class TUsersDlg : public TForm
{
public:
    explicit TUsersDlg(TComponent *AOwner);
    String ClassName() const override { return "TUsersDlg"; }
    // Reads the active users of the session's firm.
    void Incarca();
    int Count() const { return int(Coduri.size()); }
    int64_t Cod(int i) const { return Coduri[size_t(i)]; }
    String Nume(int i) const;
    // Shows the list; true with the chosen entry's index.
    bool Alege(int &Index);

    TListBox *Lista = nullptr;
    TButton *BOk = nullptr, *BRenunt = nullptr;
    std::vector<int64_t> Coduri;
};

class TFrmCarnete : public TQlvDBEditForm
{
public:
    explicit TFrmCarnete(TComponent *AOwner);
    ~TFrmCarnete() override;
    String ClassName() const override { return "TFrmCarnete"; }

    TQlvDBActiveEdit *Rden = nullptr, *RSerie = nullptr, *RSimbol = nullptr, *RStart = nullptr, *REnd = nullptr,
                     *RLimita = nullptr;
    TQlvDBActiveCheckBox *CInactiv = nullptr, *CFaraSalvare = nullptr, *COnline = nullptr, *CAllSubunit = nullptr,
                         *CDedicat = nullptr;
    TQlvDBLookup *bPostRetail = nullptr;
    TQlvDBGrid *GrdLink = nullptr, *GUsers = nullptr, *GrdFree = nullptr;
    TQlvGlassButton *BMachAdd = nullptr, *BMachDel = nullptr, *AddUser = nullptr, *DelUser = nullptr,
                    *bRefacere = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    TQlvDBDataConnection *DSMachete = nullptr, *DsPostRetail = nullptr;
    TDataSource *DSLink = nullptr, *DSUsers = nullptr, *DSFree = nullptr;
    TLabel *LInfo = nullptr;
    TUsersDlg *UsersDlg = nullptr;

    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void BaseDSRecordChanged(TObject *Sender);
    void BaseDSStateChange(TObject *Sender);
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void DSMacheteConnect(TObject *Sender);
    void DsPostRetailConnect(TObject *Sender);
    void ChooseMacheta(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void ChoosePostRetail(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BMachAddClick(TObject *Sender);
    void BMAchDelClick(TObject *Sender);
    void AddUserClick(TObject *Sender);
    void DelUserClick(TObject *Sender);
    void GUsersEditButtonClick(TObject *Sender);
    void bRefacereClick(TObject *Sender);
    void SetSubunitLabelInfo();
    // True when no user row but the one whose first field is Cod has CodUser = User.
    bool SelectieUserValida(int64_t Cod, int64_t User, bool DoMsg);
    bool Editare() const;

protected:
    void DoShow() override;

private:
    void StopSemn(TControl *Langa);
};
