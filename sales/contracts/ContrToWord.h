#pragma once
// A contract poured into a document made from a template of the user's choice: the contract's data as the template
// sees them (the header's columns and those of each line), the tags a template may hold, and OK, which makes a new
// document from the template with every "<TAG>" of the header and every "<TAG_n>" of line n replaced, and leaves it
// open, unsaved, in the desktop's program. The template is an Office Open XML text document (".docx"), filled
// directly; the message filter of an automation run answers as a busy word processor's callers expect.

#include "sales/ToWordFrm.h"

#include <cstdint>
#include <utility>
#include <vector>

class TDataSource;
class TDriveComboBox;
class TFolderTree;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvNiceButton;

class TEContrToWord : public TToWordFrm
{
public:
    explicit TEContrToWord(int64_t aCodContr);
    ~TEContrToWord() override;
    String ClassName() const override { return "TEContrToWord"; }

    int64_t FCodContr = 0, FTipContr = 0;
    TQlvDBSQLTable *Contract = nullptr, *Contract1 = nullptr;
    TDataSource *DSContract = nullptr, *DSContract1 = nullptr;
    TDriveComboBox *DriveComboBox1 = nullptr;
    TFolderTree *DirectoryListBox = nullptr;
    TQlvDBGrid *gContracte = nullptr;
    TQlvNiceButton *BCancel = nullptr;

    String V_CONTRACT();
    String V_CONTRACT1();
    void QlvDBEditFormCreate(TObject *Sender);
    void BGenerareClick(TObject *Sender);
    // the tags of the contract and their values, in the order they are replaced
    std::vector<std::pair<String, String>> Etichete();
protected:
    void LaAfisare() override;
};

// The message filter of an automation run. There is no component object system here to register with: the
// registration does nothing, and the three answers are those a busy word processor's callers rely on.
class IOleMessageFilter
{
public:
    static void RegisterFilter();
    static void RevokeFilter();
    // an incoming call is handled
    static int32_t HandleInComingCall(int32_t dwCallType, int64_t htaskCaller, int32_t dwTickCount);
    // "retry later" (type 2) is retried at once; any other rejection cancels the call
    static int32_t RetryRejectedCall(int64_t htaskCallee, int32_t dwTickCount, int32_t dwRejectType);
    // wait, and let the pending message be dispatched as usual
    static int32_t MessagePending(int64_t htaskCallee, int32_t dwTickCount, int32_t dwPendingType);
};
