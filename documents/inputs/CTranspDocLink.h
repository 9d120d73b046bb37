#pragma once
// The links of a carrier's invoice to the input documents whose goods it carried, and the split of its
// transport value over them by value, mass or volume. It edits the input module's table INTRDOCTRANSP, which is
// saved with the document.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TMemTable;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvGlassButton;
class TDataSource;

class TETranspDocLink : public TQlvDBEditForm
{
public:
    explicit TETranspDocLink(TComponent *AOwner);
    ~TETranspDocLink() override;
    String ClassName() const override { return "TETranspDocLink"; }

    TQlvDBActiveEdit *EValoare = nullptr;
    TQlvDBActiveRadioGroup *RTipRepSupl = nullptr;
    TQlvDBGrid *GLista = nullptr;
    TQlvGlassButton *bAddArt = nullptr, *bDelArt = nullptr, *BRepartiz = nullptr, *BClose = nullptr;
    TDataSource *DsMan = nullptr;
    TQlvDBDataSource *DsDocTransp = nullptr;
    TQlvDBDataConnection *DCDocTransp = nullptr;
    // the value to distribute and its basis (0 value, 1 mass, 2 volume); one row
    std::unique_ptr<TMemTable> Man;

    void QlvDBEditFormShow(TObject *Sender);
    void DCDocTranspConnect(TObject *Sender);
    void OnChooseDocTransp(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void bAddArtClick(TObject *Sender);
    void BDelArtClick(TObject *Sender);
    void BRepartizClick(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void QlvDBEditFormClose(TObject *Sender);
    // The volume, mass and value of a linked document's lines (a missing value counts 0).
    static void GetSumeDoc(int64_t CodIntr, double &VolTot, double &MasaTot, double &ValTot);
    // The transport value of the current document: its lines on the transport account, at the document's rate.
    static double ValoareTransport();

protected:
    void DoShow() override;

private:
    bool FPregatit = false;
};

extern TETranspDocLink *ETranspDocLink;
