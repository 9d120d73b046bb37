#pragma once
// The document registry's entry that opens a document of any family in its edit form, by document type. Each
// family registers the opener of its types when its data module and form are built.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>

class TCustomForm;

struct TDeschideEditFormArgs
{
    TCustomForm *AllignForm = nullptr;
    int64_t CodDoc = 0;
    int32_t TipDoc = 0;
    bool DisallowEdit = false;
    bool DisallowPrint = false;
    bool IsDelete = false;
    int64_t CodLinieDeSters = 0;
    TNotifyEvent BeforeShowEditForm;
    int32_t TipCasadeMarcat = 0;
    bool AutoPrint = false;
};
using TDeschideEditForm = std::function<void(const TDeschideEditFormArgs &)>;

void InregistreazaEditForm(int32_t TipDoc, TDeschideEditForm Deschide);
bool AreEditForm(int32_t TipDoc);
// Raises an error naming the type when no family opens it.
void DeschideEditForm(TCustomForm *AllignForm, int64_t CodDoc, int32_t TipDoc, bool DisallowEdit = false,
                      bool DisallowPrint = false, bool IsDelete = false, int64_t CodLinieDeSters = 0,
                      TNotifyEvent BeforeShowEditForm = {}, int32_t TipCasadeMarcat = 0, bool AutoPrint = false);
// Shows, modally, the input prices of an article object; CanShowDoc lets the user open their documents.
void ViewPretIntrare(int64_t CodArt, bool CanShowDoc);
