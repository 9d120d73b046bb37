#pragma once
// The printed goods receipt of a source document (input, customs import, input from another subunit or from
// production, transfer), also as labels of its articles, and the printed serials of one receipt stock line.
// The lines are computed on the server; the receipt's header values are read here and handed to the list as
// named parameters.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;
class TQlvListDlg;

class TListNirDoc : public TListDoc
{
public:
    TListNirDoc(int64_t aCodDoc, int64_t aCodNir, int16_t aTipDoc, bool aVerso, TComponent *Sender, bool aQuietMode,
                TQlvListeDoc *aFrame = nullptr);

    // The list of a source document's type: 170 from another subunit, 169 from production or a transfer,
    // 100 any other; the reverse-side variants 246, 245, 244.
    static int32_t ListId(int32_t aTipDoc, bool aVerso);

    int64_t CodNir = 0;
    int64_t CodNirStoc = 0; // one stock line alone; 0 = every line
    bool Verso = false;
    bool ZPL2 = false;
    bool EPL2 = false;
    bool FormatEticheta = false;

    using TListDoc::AdaugaParametri;
    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;

    void SetParamsOnServer() override;
    bool MakeStructure() override;
    // The receipt's header parameters on L; false when a builder failed (the user was told once)
    virtual bool AdaugaParametri(TQlvLista &L);
    virtual void DoListare(bool &Listat);
    virtual bool ListareDetalii();

    // The header builders, each filling its own parameters; false when its query failed
    bool AdaugaParametriDeReceptie();
    bool AdaugaParametriLaIntrariFurnizoriPlus();
    bool AdaugaParametriLaIntrariSubunitati();
    bool AdaugaParametriLaTransfIntreGestiuni();
    bool AdaugaParametriLaIntrareDinProductie();
};

class TListNirSerii : public TListDoc
{
public:
    TListNirSerii(int64_t aCodNirStoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame = nullptr);

    int64_t CodNirStoc = 0;
    bool ZPL2 = false;
    bool EPL2 = false;
    bool FormatEticheta = false;

    using TListDoc::AdaugaParametri;
    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;

    void SetParamsOnServer() override;
    bool MakeStructure() override;
    // The serials have no header parameters: empties them
    virtual bool AdaugaParametri(TQlvLista &L);
    virtual void DoListare(bool &Listat);
    virtual bool ListareDetalii();
};

// The printed input document with its article lines; its header parameters come from the server.
class TListIntrDoc : public TListDoc
{
public:
    TListIntrDoc(int64_t aCodDoc, int16_t aTipDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame = nullptr)
        : TListIntrDoc(aCodDoc, aTipDoc, Sender, aQuietMode, aFrame, 371)
    {
    }

    bool FormatEticheta = false;

    using TListDoc::AdaugaParametri;
    using TListDoc::DoListare;
    using TListDoc::ListareDetalii;

    void SetParamsOnServer() override;
    bool MakeStructure() override;
    // Has the list read its header parameters from the server
    virtual bool AdaugaParametri(TQlvLista &L);
    virtual bool ListareDetalii();
    virtual void DoListare();

protected:
    TListIntrDoc(int64_t aCodDoc, int16_t aTipDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame,
                 int32_t aListId);
    virtual String ProcParametri() const { return "PKG_LIST_BASE_DOCINTR.SETPARAMS"; }
};

// The weighing note of an input document: per article the weights, in the document's order of lines.
class TListNotaCantarIntr : public TListIntrDoc
{
public:
    TListNotaCantarIntr(int64_t CodIntr, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                        TQlvListeDoc *aFrame = nullptr);

    bool MakeStructure() override;

protected:
    String ProcParametri() const override { return "PKG_LIST_BASE_NOTACANTARINTR.SETPARAMS"; }
};

// The print by the first label flag set (label designer, ZPL II, EPL2), else quietly or through the dialog,
// over a print dialog made and freed here.
bool ListareNirDetalii(TQlvLista *Lista, const String &WallPaper, bool FormatEticheta, bool ZPL2, bool EPL2,
                       bool QuietMode);

// The label-kind dialog's caption and items, in their order: ZPL II printer, EPL2 printer, label format.
void PregatesteTipEticheta(TQlvListDlg &Dlg);
