#pragma once
// Car models: a name and its make, both mandatory. One shared instance through DBModeleAuto.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvDBDataViewInfo;
class TQlvDBMasterTable;

class TDBModeleAuto : public TQlvDBModule
{
public:
    TDBModeleAuto(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBModeleAuto() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *ModelTable = nullptr;
    // ViewMic lists the models of make CodMarca, all of them for 0 or less (set it before reopening the view)
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr;
    int64_t CodMarca = 0;

    String SqlViewMic() const;
    // The make, then the model.
    void ModelValidatePost(TObject *Sender, bool &CanPost);
};

extern TDBModeleAuto *DBModeleAuto;
