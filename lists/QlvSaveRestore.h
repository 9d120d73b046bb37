#pragma once
// Saving a selection form's controls when it closes with OK, and putting them back when it is shown again:
// XML state files in a folder per firm, working month and subunit; for a scheduled job's list the files also
// travel to and from the server as the job line's configuration.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TComponent;
class TDataSet;
class TQlvTitleForm;

// The subunit of the running job, handed to the recording of server calls for jobs.
extern int32_t JOBS_Subunitatea;

class TQlvSaveRestore
{
public:
    void GetControlStatus(TQlvTitleForm *aForm, const String &cntrlDSFile);
    void SetControlStatus(TQlvTitleForm *aForm, const String &cntrlDSFile);

    static String GetTextByIdent(TDataSet *DS, const String &Ident);
    static String GetValueByIdent(TDataSet *DS, const String &Ident);
    static String GetVisibleByIdent(TDataSet *DS, const String &Ident);
    static String GetEnabledByIdent(TDataSet *DS, const String &Ident);
    static void SeTQlvRadioGroup(TComponent *Control, int Index);

    // The folder of the state files of the session (with a trailing separator).
    static String Folder();
};
