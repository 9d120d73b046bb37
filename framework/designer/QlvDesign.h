#pragma once
// The run-time form designer: a mirror of an edit form in a modal design window, its selection, the
// property changes the object inspector asks for, the pickers of data sources and fields, and the save of
// the design as the difference from the form as built.

#include "framework/controls/QlvDBEditForm.h"

class TFrmObjInspector;
class TQlvDBDataConnection;
class TPopupMenu;
class TMenuItem;
class TPanel;

class TDesignForm : public TQlvDBEditForm
{
public:
    explicit TDesignForm(TComponent* AOwner);
    ~TDesignForm() override;

    void InitDesign(TQlvDBEditForm* F);
    void DoPanels(TWinControl* Source, TWinControl* Target);
    // The mirror of one source control under Parent; nullptr when it gets none.
    TControl* InitMirror(TControl* Source, TWinControl* Parent);

    void LoadDesign(bool Original);
    void BSaveClick(TObject* Sender);

    void MouseDownHandler(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SetObjSelected(TObject* Sender);
    bool SwitchSelected(bool Show, TControl* Control);
    void RedrawSelected(TObject* Sender);
    void AlignSelected(TObject* Sender);
    void ColorSelected(TObject* Sender);
    void BooleanSelected(TObject* Sender);

    TDataSource* SetDatasource(const String& Value, TControl* Anchor);
    String SetField(const String& Source, const String& Value, TControl* Anchor);
    TQlvDBDataConnection* SetLookupSource(const String& Value, TControl* Anchor);
    String SetLookupField(const String& Source, const String& Value, TControl* Anchor);
    String SetLookupDisplay(const String& Source, const String& Value, TControl* Anchor);

    // Creates, wires and places the inspector (the window's show) and frees it (its close).
    void OpenInspector();
    void CloseInspector();
    // The kind code of a mirror (its Tag); -1 for anything else.
    static int KindOf(TControl* C);

    TFrmObjInspector* Inspector = nullptr;
    TQlvDBEditForm* SourceFrm = nullptr;
    TComponent* Navigator = nullptr;
    bool Modificat = false;
    TPopupMenu* PopupMenu1 = nullptr;
    TPanel* Clipbrd = nullptr;
    // The session's design tables are the form's DesignData (the design as it stands) and OrigDesignData
    // (the edited form's original design).
    // Folder of the session's working files (the program's folder).
    String WorkFolder;

protected:
    void DoShow() override;
    void Activate() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void WndProc(TMessage& Message) override;
    bool CloseQuery() override;

private:
    void RezolvaCopii(class TDesignTool& Tool, TWinControl* Container, const String& Path);
    void RecordOne(class TDesignTool& Tool, TControl* C, int Kind);
    bool FShown = false;
};

// The one open design session, or nullptr.
extern TDesignForm* DesignForm;
extern TFrmObjInspector* XInspector;

// Runs one design session over F, modally.
void StartDesignForm(TQlvDBEditForm* F);
