#pragma once
// A small data module over the generic documents of the firm schema: master table TMP_DOCGEN edited through
// PKG_DOCGEN, one view. Tests of the data layer and of the edit forms open it.

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"

class TDocsModule : public TQlvDBModule
{
public:
    TDocsModule(TComponent *o, TConnection *c) : TQlvDBModule(o, c)
    {
        SetName("DocsModule");
        Table = new TQlvDBMasterTable(this);
        Table->SetName("DocGen");
        Table->SetTableName("TMP_DOCGEN");
        Table->UpdateOptions().KeyFields = "CODDOC";
        Table->SetClearTempsName("EMPTY_DOCGEN_TEMPTABLES");
        View = new TQlvDBDataViewInfo(this);
        View->SetName("ViewDocGen");
        View->PermissionName = "VIEW_DOCGEN";
        View->Package = "PKG_DOCGEN";
        View->ViewMode = vmQuery;
        View->SQL()->SetText("select * from <owner>.docgen <where_filter> order by coddoc");
        View->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        View->SetTable(Table);
    }
    TQlvDBMasterTable *Table;
    TQlvDBDataViewInfo *View;

    static TQlvDBModule *Make(TComponent *o, TConnection *c) { return new TDocsModule(o, c); }
};
