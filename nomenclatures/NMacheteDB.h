#pragma once
// Document templates: the session's list of templates (TMP_MACHETE) and the lookups that show the subset one
// kind of form may choose. One shared instance through MacheteDB.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TMacheteDB : public TQlvDBModule
{
public:
    TMacheteDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TMacheteDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *MacheteTable = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr;        // number books
    TQlvDBDataViewInfo *ViewMicExpert = nullptr;  // journal of documents, production elements
    TQlvDBDataViewInfo *ViewMicStoc = nullptr;    // accounting types of articles
    TQlvDBDataViewInfo *ViewMicDocLink = nullptr; // list menus, document association
    TQlvDBDataViewInfo *ViewMicDocRecl = nullptr; // complaints
    TQlvDBDataViewInfo *ViewStructVar = nullptr;  // document types with extensions

    void ViewMicCustomizeSqlText(TObject *Sender);
    // The statement the view Sender opens with.
    String SqlPentru(TObject *Sender) const;
};

extern const char *const sCarnete;
extern const char *const sStrVar;
extern const char *const sExpert;
extern const char *const sStoc;
extern const char *const sDocLink;
extern const char *const sDocRecl;

extern TMacheteDB *MacheteDB;
