#pragma once
// Storage locations of the management units: the module, its lookups and the occupancy text shown beside the
// location lookup of documents (one stock position with a rest takes one cell).

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <utility>
#include <vector>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TDBLocatii : public TQlvDBModule
{
public:
    TDBLocatii(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBLocatii() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *LocatiiTable = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMicLocatiiSimplu = nullptr, *ViewMicLocatii = nullptr;

    void LocatiiTableNewRecord(TDataSet *DataSet);
    void LocatiiTableValidatePost(TObject *Sender, bool &CanPost);
    // The information panel of ViewMicLocatii: its saved height, then the occupancy of the current row.
    void ViewMicLocatiiInfo(TDataSet *DataSet, TComponent *InfoText);
    // Sender: the information panel; its height is kept for the user.
    void OnResizeInfo(TObject *Sender);
};

extern TDBLocatii *DBLocatii;

// The first line of the occupancy text: V stock positions in a location of NrCelule cells.
String TextOcupare(int NrCelule, int V);
// The management units of the stock positions in order of first appearance, with their counts; positions of a
// unit without a name count in the total only.
std::vector<std::pair<String, int>> NumaraGestiuni(const std::vector<String> &Gestiuni);
// Fills InfoText (a rich edit) with the occupancy of the location; empty for code 0.
void GetInfoCelule(int64_t CodLocatie, int NrCelule, TComponent *InfoText);
