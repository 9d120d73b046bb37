#pragma once
// The journal viewer: the automatic accounting entries that posting wrote for a document, or for the listed
// documents of one month, with the same entries on the secondary and group charts and their total.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <vector>

class TMemTable;
class TDataSource;
class TQlvDBGrid;
class TPanel;
class TButton;
class TEdit;
class TQlvSQLConnection;
class TQlvDBDataConnection;

// A configured field of the cost-centre extension, as the table spells it.
struct TColExtCC
{
    String Nume;    // the column's name in CENTREEXT
    String Caption; // the configuration's caption, empty without one
    String Tip;     // "N", "A", "M", "D"
    String LookUpDisplay;
    int32_t NomLink = 0;
    bool Configurat = false;
};

class TEJurnal : public TQlvDBEditForm
{
public:
    explicit TEJurnal(TComponent *AOwner);
    ~TEJurnal() override;
    String ClassName() const override { return "TEJurnal"; }

    // Loads the entries of the listed documents of aTipDoc (or, with MultipleRecords, of the listed documents of
    // An/Luna), warns when their detail is old, and shows the total.
    void GetJurnal(int32_t aTipDoc);
    // The total of the visible rows of the firm's chart.
    void GetValoare();
    // Adds the grid columns of the cost-centre extension fields.
    void CheckColExtCC();

    // The columns of CENTREEXT from the third on, with their configuration; none when the table is absent.
    static std::vector<TColExtCC> ColoaneExtCC(TQlvSQLConnection *Conn);
    // The PostgreSQL texts of one document type (Luna: the client's working month as year * 12 + month, used by
    // the month variant) and of the listed documents of one month. Ext: the extension columns to carry.
    static String SqlJurnal(int32_t aTipDoc, int32_t Luna, const std::vector<TColExtCC> &Ext);
    static String SqlJurnalMulti(int32_t aAn, int32_t aLuna, const std::vector<TColExtCC> &Ext);
    // The Oracle procedure that returns the same rows.
    static String ProcJurnal(int32_t aTipDoc, bool Multi);

    int32_t TipDoc = 0;
    bool MultipleRecords = false;
    int32_t An = 0, Luna = 0;
    bool FromLista = false;
    double Total = 0;

    TMemTable *ViewJurnal = nullptr;
    TDataSource *DSJurn = nullptr;
    TQlvDBGrid *GJurn = nullptr;
    TPanel *PTotal = nullptr;
    TEdit *FieldImage = nullptr;
    TButton *BGetText = nullptr, *BGetTotal = nullptr, *BPrint = nullptr, *BClose = nullptr;
    // the lookups of the extension fields, connected on first use
    TQlvDBDataConnection *DCNArtObj = nullptr, *DcPart = nullptr, *DcPers = nullptr, *DcContract = nullptr,
                         *DCAGENDA = nullptr, *DCParcAuto = nullptr, *DCGest = nullptr;

private:
    void QlvTitleFormShow();
    void GJurnDrawACell(TCanvas *Canvas, uint32_t State, bool &Painted);
    void BPrintClick();
    void BGetTextClick();
    void ArataTotal();
};

// The viewer being shown.
extern TEJurnal *EJurnal;
