#pragma once
// The distribution of a journal side's value over analysis elements: the elements chosen with their amounts and
// percentages, or, from the settled journal records of the document's invoices, each record's element found by
// the masks of its account.

#include "accounting/expertise/ExpertFrm.h"

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBGrid;
class TQlvGlassButton;

class TESelElement : public TQlvDBEditForm
{
public:
    explicit TESelElement(TComponent *AOwner);
    ~TESelElement() override;
    String ClassName() const override { return "TESelElement"; }

    double Valoare = 0, RestProcent = 0, RestValoare = 0;
    bool SkipDataCh = false;
    // The elements shown are all the project's.
    bool AllElements = false;
    TValoriColl *ValColl = nullptr;
    int64_t CodAnaliza = 0;
    // The document type and side the elements of an account are looked up for.
    int32_t TipMaketa = 0, TipCont = 0;
    // The element chosen by GetElement (0: none).
    TElemRec Ales;

    std::unique_ptr<TMemTable> Elem, Procente;
    TQlvDBGrid *GElem = nullptr, *GProc = nullptr;
    TDataSource *DSElem = nullptr, *DSProc = nullptr;
    TLabel *LValoare = nullptr, *LRest = nullptr;
    TPanel *PCont = nullptr;
    TQlvGlassButton *BDinFacturi = nullptr, *BDelAll = nullptr, *BClose = nullptr, *BCancel = nullptr;

    // The elements offered: of the account's symbol ("?": all of the project).
    void CitesteElemente(const String &SimbolCont);
    // The element of an account: the only one its masks fit, else the one picked from them (or, with none, from
    // all the project's elements).
    void GetElement(int64_t CodCont, double Suma);
    // Every invoice record's amount onto the line of its element.
    void DinFacturi();
    void ComutaSelectia();
    void ProcenteDataChange(TField *Field);
    bool PoateInchide();

private:
    void LinieElement(int64_t Cod, int64_t Descriptor, const String &Den, int64_t Cont, double Suma);
};

// The elements offered for an account's symbol on a document type and side in a project ("?": every element).
std::vector<TElemRec> ElementeOferite(const String &SimbolCont, int32_t TipDoc, int64_t CodAnaliza, int32_t Tip);

// Creates the dialog, runs it and adds an element record per line with a share to ElemColl; true when records
// were produced (possibly none).
bool ElemShowSearch(bool Automat, int64_t aCodAnaliza, int32_t TipMaketa, int32_t TipCont,
                    std::vector<TElemRec> &ElemColl, TValoriColl *AutoVal, const String &Caption, double Valoare);
