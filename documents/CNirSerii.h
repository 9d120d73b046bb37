#pragma once
// The serial reception of a receipt detail: the information record the receipt engines fill and the modal form
// over the serials table.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TDocArticole;

struct TInfoNirStoc
{
    int64_t CodObiect = 0, CodNIRStoc = 0;
    int32_t TipSerie = 0;
    double CantNir = 0, CantUM1 = 0, CantUM2 = 0;
    String DenObiect; // at most 100 characters
    double Increment = 0;
    int64_t UMSec = 0, UMSec1 = 0, UMSec2 = 0;
    double Paritate = 0, D1 = 0, D2 = 0, D3 = 0;
    int32_t RelatieUM1 = 0, RelatieUM2 = 0;
    TDateTime DataNIR;
    double CoefUM = 0;
    int64_t CodFurnizor = 0;
    String DenCoefUM;
};

// Stand-in: serial reception form (documents/CNirSerii): the serials grid, its checks and the main-unit lookup.
class TENirSerii : public TForm
{
public:
    TENirSerii(TComponent *AOwner, TDataSource *aDS, const TInfoNirStoc &aInfo, TDataSet *aNirSer, bool aReadOnly);
    String ClassName() const override { return "TENirSerii"; }

    TInfoNirStoc Info;
    TDataSet *NirSer = nullptr;
    TDataSource *DS = nullptr;
    bool ReadOnly = false;
    String DenObiect, DenUM;
    double TotalUM = 0, TotalUM1 = 0, TotalUM2 = 0;
    TDataSet *KStoc = nullptr;
    TDocArticole *DocArtObj = nullptr;
    bool FaraValidareCant = false;
};

extern TENirSerii *ENirSerii;

void GetCoefUMPrinc(TInfoNirStoc &Info);
