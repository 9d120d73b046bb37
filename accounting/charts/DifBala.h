#pragma once
// The differences between a month's reference trial balance and journal and the current ones: one page per
// comparison (differences, old values, new values), their prints, the documents behind journal lines, and the
// journal differences saved as an accounting-note file that reverses or re-posts them.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TDataSource;
class TImage;
class TLabel;
class TMemTable;
class TPageControl;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TTabSheet;

class TFrmDifBala : public TQlvDBEditForm
{
public:
    explicit TFrmDifBala(TComponent *AOwner);
    ~TFrmDifBala() override;
    String ClassName() const override { return "TFrmDifBala"; }

    // Merges balance comparison rows (symbol, eight amounts, Nou) into CDDif.
    void InitCDif(TMemTable *Src);
    // Merges journal comparison rows (SIMBOLD, SIMBOLC, CODDOC, TIPDOC, eight line fields, NOU) into CDDifJ.
    void InitCDifJ(TMemTable *Src);
    // The month's journal against its reference copy; false when the server refused it (its message shown).
    bool CompareJurnal();

    void GDifJDblClick();
    void BPrintClick(TObject *Sender);
    void BPrintJClick(TObject *Sender);
    void BSaveRedClick(TObject *Sender);
    // The note file of the journal differences with this sign (-1 reversal, +1 re-posting) in the folder.
    String SalveazaNotaContabila(const String &Folder, int Semn);

    TMemTable *CDDif = nullptr, *CDDifJ = nullptr;
    TQlvDBSQLTable *TDif = nullptr, *TDifJ = nullptr;
    TDataSource *DSDif = nullptr, *DSDifJ = nullptr;
    TPanel *PSus = nullptr, *PExit = nullptr, *BExit = nullptr;
    TLabel *LMesaj = nullptr;
    TImage *IAtentie = nullptr;
    TQlvGlassButton *BContinuare = nullptr, *BAbandon = nullptr, *BIesire = nullptr;
    TPageControl *PC = nullptr;
    TTabSheet *TSBalanta = nullptr, *TSJurnal = nullptr;
    TQlvDBGrid *GDif = nullptr, *GOld = nullptr, *GNew = nullptr, *GDifJ = nullptr, *GOldJ = nullptr, *GNewJ = nullptr;
    TQlvGlassButton *BPrint = nullptr, *BPrintJ = nullptr, *BSaveRed = nullptr, *BSaveBlack = nullptr;

protected:
    void DoShow() override;
    void Resize() override;
};
