#pragma once
// Local copies of a data module's client-side tables: the backup of the document being edited (one folder per
// document code) and named templates (identifier columns negated, master links zeroed), and a table set
// written to or read from a folder the user picked.

#include "platform/db/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TControl;
class TQlvDBModule;
class TStringList;
class TStrings;

// The 19 handlers of one detail table, kept aside while a restore fills it
class TEventsBackUp : public TObject
{
public:
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert, BeforeEdit,
        AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeRefresh,
        AfterRefresh, BeforeScroll, AfterScroll, OnNewRecord;
    // Copies D's handlers and clears them on D
    void MemoEvents(TDataSet* D);
    void RestoreEvents(TDataSet* D);
};

class TDocBackUp
{
public:
    // ComposeDir false: aNumeSablon is the folder itself. A composed template name must be a plain folder name.
    TDocBackUp(TQlvDBModule* aDataMod, int64_t aTipDoc, int64_t aCodDoc, const String& aNumeSablon, bool ComposeDir);
    ~TDocBackUp();

    const String& GetBackUpDirectory() const { return FBackUpDirectory; }
    const String& GetDirectory() const { return FDirectory; }
    // "" without a subfolder, else the subfolder with a separator, made under the backup folder
    String GetBackupSubfolder();

    void SaveToBackUp(const String& aMasterName);
    void LoadFromBackUp(const String& aMasterName);
    void SaveToTemplate(TStrings* aColl, TControl* butt);
    String GetTemplate(TControl* butt, bool WithNew);
    void LoadFromTemplate(const String& aMasterName, TControl* butt, TDataSet* DestTbl);

    TDataSetNotifyEvent OnRecordRestored;
    TDataSetNotifyEvent OnFilterClona;

    TQlvDBModule* DataModule = nullptr;
    bool Mute = false;
    bool SkipEmptyDatasets = false;
    bool FromDirectory = false;
    String BackUpSubFolder;
    String NumeSablon;
    TStringList* Info = nullptr;
    int64_t TipDoc = 0;
    int64_t CodDoc = 0;

    // The visible rows of the template chooser for Count items
    static int ChooserRows(int Count) { return Count < 21 ? Count + 1 : 20; }
    // A template name may not lead out of the user's folder
    static bool NumeSablonValid(const String& Name);

private:
    void SetBackUpDirectory();
    // Writes every table Write fills into a scratch folder, then puts the set in place of the previous one
    bool WriteSet(const std::function<void(const String& Folder)>& Write);
    void LoadFiles(bool Template);
    void UpdateFromFile(TDataSet* DestTbl);
    String FDirectory;
    String FBackUpDirectory;
    std::unique_ptr<TStringList> Events;
};

extern const char* const SablonNou;

void SalvareSABLONNou(TQlvDBModule* aDBModule, const String& aCmdText, TControl* butt);
void ImportdinSABLON(TDataSet* MainTbl, TQlvDBModule* aDBModule, TControl* butt);
void UpdateDinSABLON(TDataSet* DestTbl, TDataSet* MainTbl, TQlvDBModule* aDBModule, TControl* butt);
// The short code of a document type's template; set by the module that loads the document templates
// Installed by session/ConstGlobalsMachete.
extern std::function<String(int64_t TipDoc)> QlvMacheteCod;
