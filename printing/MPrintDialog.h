#pragma once
// The print dialog of lists and documents, as far as the document lists use it: the list and its page
// background, the source document, the printed document's name, and printing with or without the dialog.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

#include "printing/QlvPrintDlg.h"

class TQlvLista;

class TMPrintDialog : public TObject
{
public:
    TMPrintDialog(TComponent* AOwner = nullptr, TObject* = nullptr, TObject* = nullptr);
    ~TMPrintDialog() override;

    void SetLista(TQlvLista* Lista);
    void SetWallPaper(const String& Name);
    int32_t CodDocSursa = 0;
    int32_t TipDocSursa = 0;
    TDocPrint* DocPrint() { return &FDocPrint; }

    // Shows the dialog and prints when the user confirms; true when printed
    bool Execute(bool IsPreview);
    // Prints at once with the current settings
    bool ExecuteForPrinting();

    // Where the dialog's printing goes until the page printer is there; tests watch it
    static std::function<bool(TMPrintDialog&, bool Shown)> OnPrint;
    static int Created;

private:
    TDocPrint FDocPrint;
};

extern TMPrintDialog* MPrintDialog;
