#pragma once
// The base of the printed documents computed as lists: a descendant builds the list's structure and sends
// the document's parameters to the server; the base prints the list through the print dialog, or recomputes
// it for the next document of a series.

#include "lists/Lista.h"

#include <cstdint>
#include <memory>

class TForm;
class TQlvListeDoc;

class TListDoc : public TObject
{
public:
    TListDoc() = default;
    ~TListDoc() override;

    TForm* Forma = nullptr;
    int64_t CodDoc = 0;
    int64_t CodDoc1 = 0;
    int64_t TipDoc = 0;
    String WallPaper;
    int32_t Id = 0;
    TQlvLista* Lista = nullptr;     // owned
    bool LocalFrame = false;        // Frame was created here and goes with this object
    bool QuietMode = false;
    TQlvListeDoc* Frame = nullptr;

    virtual bool MakeStructure() { return false; }
    virtual void SetParamsOnServer() {}
    virtual void AdaugaParametri() {}
    virtual bool ListareDetalii(const String& NumeDoc);
    virtual bool ResetListare(int64_t aCod, int64_t aCodDoc1);

    bool DoListare(const String& NumeDoc);

protected:
    // For descendants' constructors: the given host, or a new one owned by the application
    void UseFrame(TQlvListeDoc* AFrame);
    // Then the list object of ID over Frame; when it cannot be made, a host made here goes with it
    void CreeazaLista(int32_t ID, TComponent* Sender);
};
