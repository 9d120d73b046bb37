#pragma once
// The main window that hosts the list windows of printed documents: its children fill the client area under
// a 10-pixel strip, and only the list window added last is shown and sized.

#include "framework/utils/QlvWindows.h"

class Tgraf;

// What the document window asks of a list window among its children; the list window implements it
class IQlvDocListWindow
{
public:
    virtual ~IQlvDocListWindow() = default;
    virtual bool ShowsDocument() const = 0;
    // Makes the window and its base panel visible
    virtual void ShowListWindow() = 0;
    // The chart window, nullptr while there is none
    virtual Tgraf* Graf() const = 0;
};

class TQlvListeDoc : public TQlvMainWnd
{
public:
    explicit TQlvListeDoc(TComponent* AOwner);

    bool FromColSuplim = false;

    TRect GetChildrenRect() override;
    bool CloseQuery() override;

protected:
    void DoShow() override;
    void Resize() override;
};

// A shared host for callers that print several documents in a row
extern TQlvListeDoc* ListaDoc;
