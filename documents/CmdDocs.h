#pragma once
// The orders whose production projects a recipe change affects: shown, opened on a double click and printed as
// a list of documents.

#include "framework/controls/QlvDBEditForm.h"

class TLabel;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvNiceButton;
class TQlvPaintedPanel;
class TQlvStringGrid;

class TFormCmdDocs : public TQlvDBEditForm
{
public:
    explicit TFormCmdDocs(TComponent *AOwner);

    TQlvPaintedPanel *PObs = nullptr, *PAnaliza = nullptr;
    TLabel *LDocs = nullptr;
    TQlvNiceButton *BPrint = nullptr, *BOk = nullptr;
    TQlvDBGrid *LGridDocs = nullptr;
    TQlvStringGrid *GFilterP = nullptr;
    TQlvDBDataSource *DSCmdDocs = nullptr;
    // The documents to show (CodDoc, TipDoc, PrefixDoc, Document, Den_Subunit, Obs): set and freed by the
    // creator, neither opened nor freed here
    TQlvDBSQLTable *CmdDocs = nullptr;

    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void LGridDocsDataDblClick(TObject *Sender);
    // Prints the documents as list 323 at the version the user chooses
    void BPrintClick(TObject *Sender);
};
