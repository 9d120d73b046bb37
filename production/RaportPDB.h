#pragma once
// Production reports: the header of a report (section, period, by team or not) and its lines, one per internal
// order line reported, with the window a new report is completed and saved in.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataSource;
class TQlvDBDataViewInfo;
class TQlvDBDefNavigatorToolbar;
class TQlvDBDetailTable;
class TQlvDBGrid;
class TQlvDBMasterTable;

class TDBRaportP : public TQlvDBModule
{
public:
    TDBRaportP(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBRaportP() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *RaportP = nullptr;
    TQlvDBDetailTable *RaportP0 = nullptr;
    // every report of the session's subunits, whatever the month (the view a new report is added through)
    TQlvDBDataViewInfo *ViewMareAll = nullptr;
    String SqlViewMareAll();
    // the report is being generated from an internal order
    bool FromComanda = false;
};

extern TDBRaportP *DBRaportP;

// Stand-in: production reports window: only the reported order lines and the navigator; the
// report's header fields, employees, operations and interruptions are not built
class TFrmRaportP : public TQlvDBEditForm
{
public:
    explicit TFrmRaportP(TComponent *AOwner);
    String ClassName() const override { return "TFrmRaportP"; }

    TQlvDBGrid *GLinii = nullptr;
    TQlvDBDataSource *DSLinii = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;

protected:
    void DoShow() override;
};
