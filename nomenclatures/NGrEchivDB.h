#pragma once
// Equivalence groups: article objects that may stand in for one another, one of them the generic member, each
// with a parity relating its quantity to the group's.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TGrEchivDB : public TQlvDBModule
{
public:
    TGrEchivDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TGrEchivDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *GrEchiv = nullptr;
    TQlvDBDetailTable *NECHIV = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    void GrEchivValidatePost(TObject *Sender, bool &CanPost);
    void ViewMareCustomizeSqlText(TQlvDBDataViewInfo *View);

    // A member chosen in the article search: false with the message when the object is a member already.
    bool AdaugaObiect(int64_t CodObiect, const String &Denumire, const String &DenUM, const String &CodExtern,
                      const String &CodIntern, const String &CodCatalog);
    // Makes the current member the only generic one.
    void FaGeneric();
    // Drops the current member.
    void StergeMembru();
};

extern TGrEchivDB *GrEchivDB;

// The group of an article object and, in IndGrupa, the member's index; both 0 when the object is 0 or not in
// exactly one group.
int64_t GetCodGrupa(int64_t CodObiect, int64_t &IndGrupa);
