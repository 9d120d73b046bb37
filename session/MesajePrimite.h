#pragma once
// The messages received from the administrator and from other users.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <vector>

class TQlvDBActiveMemo;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvSQLConnection;
class TDataSource;
class TPanel;
class TCanvas;
class TColumn;
struct TRect;

class TFrmMesajePrimite : public TQlvTitleForm
{
public:
    explicit TFrmMesajePrimite(TComponent *AOwner);
    ~TFrmMesajePrimite() override;
    String ClassName() const override { return "TFrmMesajePrimite"; }

    TPanel *Panel1 = nullptr;
    TQlvDBActiveMemo *Mesaj = nullptr;
    TQlvDBGrid *gLOg = nullptr;
    TQlvGlassButton *BIes = nullptr, *bSterg = nullptr, *BCitite = nullptr;
    TDataSource *dsLog = nullptr;
    TQlvDBSQLTable *tLog = nullptr;
    int32_t sel = 0;
    bool OnlyAdmin = false;
    bool AllMess = false;
    TQlvSQLConnection *QlvConn = nullptr;

    void QlvTitleFormShow(TObject *Sender);
    void GetLog();
    // The query of the messages shown (user name as the parameter USERNAME).
    String SqlLog() const;
    void DoMesajeOneByOne();
    void gLOgDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                       uint32_t State, bool &Painted);
    void gLOgEditButtonClick(TObject *Sender);
    void gLOgDblClick(TObject *Sender);
    void bStergClick(TObject *Sender);
    void BCititeClick(TObject *Sender);
    void gLOgColumns4TitleButtonClick(TObject *Sender);
    void gLOgColumns8TitleButtonClick(TObject *Sender);
    void GFilterDblClick(TObject *Sender);
    // Delete (true) or mark as read: the selected rows, or every row shown when none is selected.
    void StergeSauCitite(bool Sterge, const String &Intrebare);

protected:
    void DoShow() override;
    void Resize() override;

private:
    void Raspunde();
};

// The statements that delete (or mark as read) the messages of these codes, at most 500 codes each.
std::vector<String> StatementsMesaje(const std::vector<int64_t> &Coduri, bool Sterge);

// Shows the received messages of aConn's user: one warning per unread administrator message (aOnlyAdmin), or
// the window, modal.
void ShowMesaje(TQlvSQLConnection *aConn, bool aOnlyAdmin, bool aAllMess);

extern TFrmMesajePrimite *FrmMesajePrimite;
