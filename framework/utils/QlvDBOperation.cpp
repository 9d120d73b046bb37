#include "framework/utils/QlvDBOperation.h"

#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace
{
int OperationDepth = 0;
TCursor SavedCursor = crDefault;
} // namespace

bool GET_CONFIRMATION(const String &Text)
{
    return MultiLangMsgDlg(Text, String(), mtConfirmation, taCenter, TMsgDlgButtons{mbYes, mbNo}, mbYes, 0) == mrYes;
}

void SHOW_ERROR_MESSAGE(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, TMsgDlgButtons{mbCancel}, mbCancel, 0);
}

void ABORT_WITH_MESSAGE(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
    Abort();
}

void BEGIN_DATABASE_OPERATION()
{
    if (OperationDepth++ == 0 && Screen)
    {
        SavedCursor = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
    }
}

void END_DATABASE_OPERATION()
{
    if (OperationDepth <= 0)
        return;
    if (--OperationDepth == 0 && Screen)
        Screen->SetCursor(SavedCursor);
}
