#pragma once
// The wizard's records editor: lists, edits, opens and saves the step templates of a form. Shown before a
// recording starts (only Start is offered) and after it ends (Save and Save As).

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TMemTable;
class TPanel;
class TTimer;
class TQlvDBGrid;
class TQlvGlassButton;

class TQlvMemoEditFrm : public TQlvDBEditForm
{
public:
    explicit TQlvMemoEditFrm(TComponent* AOwner);
    ~TQlvMemoEditFrm() override;

    // The modal result; FPath and FName come back with the folder and template finally chosen.
    static int Execute(bool Before, String& FPath, String& FName);

    void BOpenClick(TObject* Sender);
    void BSaveClick(TObject* Sender);
    void BSaveAsClick(TObject* Sender);
    void BDelAllClick(TObject* Sender);
    void BDelArtClick(TObject* Sender);
    // The edit button of "Implicit" and "Modific": the value flips between 0 and 1.
    void GridEditButtonClick(TObject* Sender);
    // The template files of FPath (extension ".FDS" in any case), by their names up to the first ".".
    std::vector<String> Templates() const;
    // The step file of a template: FPath + name + ".FDS".
    String TemplateFile(const String& Name) const;
    // A template name that stays a plain file name of the recordings folder.
    static bool ValidTemplateName(const String& Name);

    String FPath;
    String FNAme;
    bool Modificat = false;
    bool FaraBlend = false;
    TMemTable* CD = nullptr;
    TDataSource* DS = nullptr;
    TQlvDBGrid* Grid = nullptr;
    TPanel* PButtons = nullptr;
    TQlvGlassButton* BOpen = nullptr;
    TQlvGlassButton* BSave = nullptr;
    TQlvGlassButton* BSaveAs = nullptr;
    TQlvGlassButton* BStart = nullptr;
    TQlvGlassButton* BClose = nullptr;
    TQlvGlassButton* BDelAll = nullptr;
    TQlvGlassButton* BDelArt = nullptr;
    TTimer* MsgTimer = nullptr;

    // Unsaved changes, closed other than with OK: asks, and closes only on Yes.
    bool CloseQuery() override;

protected:
    void DoShow() override;
    void Resize() override;

private:
    void LoadTemplate();
    void NewTable();
    void EmptyTable();
    void SaveTemplate(const String& Name);
    void RememberTemplate(const String& Name);
};

// Installs the editor as the wizard recorder's file editor.
void InstallMemoEditHooks();
