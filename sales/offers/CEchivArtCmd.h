#pragma once
// The equivalents dialog of a taken line: the articles delivered in place of the line's own, each covering part of
// the line's quantity, kept in a memory table of the caller (filtered by the caller on the line). The covered total
// may not exceed the quantity to cover (both to 3 decimals).

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <map>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TQlvDBGrid;
class TQlvGlassButton;

// Which table holds the equivalents, of which rows, through which column.
struct TEchivLink
{
    TMemTable *Echivalente = nullptr;
    TDataSet *ParentDataSet = nullptr;
    String ColLink;
};

class TEEchivArtCmd : public TQlvTitleForm
{
public:
    TEEchivArtCmd(TComponent *AOwner, const TEchivLink &Link);
    ~TEEchivArtCmd() override;
    String ClassName() const override { return "TEEchivArtCmd"; }

    TEchivLink Link;
    // The quantity the equivalents are to cover.
    double CantDeEchivalat = 0;
    int64_t IndexLocal = 0;
    // the covered quantity of each row, by its IndexLocal
    std::map<int64_t, double> Echivalate;
    bool fSkipCantEchiv = false, fSkipCant = false;
    TQlvDBGrid *LGridEchiv = nullptr;
    TLabel *FPreluat = nullptr;
    TQlvGlassButton *bAddArt = nullptr, *BDelArt = nullptr, *BOk = nullptr;
    TDataSource *DsEchiv = nullptr;

    // The sum of the covered quantities recorded.
    double TotalEchivalat() const;
    void QlvTitleFormShow();
    void bAddArtClick();
    void BDelArtClick();
    void DsEchivDataChange(TField *Field);
    void AdaugaInLista();
    bool CloseQuery() override;
    // The list of the line's equivalents chosen; a dataset on the chosen article, null when none was chosen.
    // Unset: the articles module's view of equivalents and its search.
    std::function<TDataSet *()> AlegeEchivalent;

private:
    void EchivNewRecord(TDataSet *d);
    void EchivBeforeInsert(TDataSet *d);
    void EchivBeforeDelete(TDataSet *d);
    TDataSetNotifyEvent OldNewRecord, OldBeforeInsert, OldBeforeDelete;
};
