#pragma once
// The window in which a user waits while another user rebuilds the accounting journal.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TQlvActiveLabel;
class TQlvDBGrid;
class TQlvTouchButton;
class TQlvDBSQLTable;
class TDataSource;
class TImage;
class TPanel;
class TTimer;

class TJurnalOkFrm : public TQlvTitleForm
{
public:
    explicit TJurnalOkFrm(TComponent *AOwner);
    ~TJurnalOkFrm() override;
    String ClassName() const override { return "TJurnalOkFrm"; }

    // Waits for the rebuild of kind aTip: OK when it ended, Abort when the user gave up.
    static int Execute(int32_t aTip);

    TTimer *MsgTimer = nullptr;
    TPanel *Panel1 = nullptr, *Panel3 = nullptr;
    TQlvTouchButton *BStart = nullptr;
    TQlvActiveLabel *Mesaj = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TQlvTouchButton *BUsers = nullptr;
    TDataSource *DSUsr = nullptr;
    TQlvDBSQLTable *Usr = nullptr;
    TImage *Image1 = nullptr;
    TQlvTouchButton *QlvTouchButton1 = nullptr, *QlvTouchButton2 = nullptr;
    int32_t Tip = 0;
    bool Reading = false;

    void QlvTitleFormShow(TObject *Sender);
    void MsgTimerTimer(TObject *Sender);
    void BUsersClick(TObject *Sender);
    void QlvTouchButton1Click(TObject *Sender);
    void QlvTouchButton2Click(TObject *Sender);
    // The users who hold rebuild rows for the working month (other than this user).
    String SqlUsers() const;

protected:
    void DoShow() override;
    void Resize() override;
};

extern TJurnalOkFrm *JurnalOKFrm;
