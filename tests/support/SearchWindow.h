#pragma once
// Driving a search window headless: the next one shown is handed to a callback, and Enter picks a row.
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "platform/db/DataSet.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace testsupport
{
// Puts back, when it goes, the search-window hooks as it found them: a case that installs the search windows leaves
// the next case of the same process as it would find a fresh one.
class SearchWindowsAsFound
{
public:
    SearchWindowsAsFound() : view(qlvdata::ViewHooks()), index(SearchTableIndexHooks()) {}
    ~SearchWindowsAsFound()
    {
        TQlvViewHooks &v = qlvdata::ViewHooks();
        v.CreateSearchForm = view.CreateSearchForm;
        v.SlotPanel = view.SlotPanel;
        v.SlotButton = view.SlotButton;
        SearchTableIndexHooks() = index;
    }
    SearchWindowsAsFound(const SearchWindowsAsFound &) = delete;
    SearchWindowsAsFound &operator=(const SearchWindowsAsFound &) = delete;

private:
    const TQlvViewHooks view;
    const TSearchTableIndexHooks index;
};

// The next modal window is a search: Raspuns acts on it; it is closed without a choice unless Raspuns chose.
inline void LaCautare(platform::testing::Harness &h, std::function<void(TQlvDBSearchBaseForm &, TDataSet *)> Raspuns)
{
    h.ExpectModal(
        [&h, Raspuns](TCustomForm &m)
        {
            auto *sf = dynamic_cast<TQlvDBSearchBaseForm *>(&m);
            ASSERT_NE(sf, nullptr) << m.ClassName().toStdString();
            h.ProcessMessages();
            Raspuns(*sf, sf->BaseGrid()->GetTable());
            if (sf->ModalResult() == mrNone)
                sf->SetModalResult(mrCancel);
        });
}

// Enter on the row whose Camp is Valoare; true when the window closed on it.
inline bool Alege(platform::testing::Harness &h, TQlvDBSearchBaseForm &sf, const char *Camp, int64_t Valoare)
{
    TDataSet *v = sf.BaseGrid()->GetTable();
    EXPECT_TRUE(v->Locate(Camp, Variant(static_cast<long long>(Valoare)))) << Camp << " " << Valoare;
    h.Key(sf.BaseGrid(), VK_RETURN);
    return sf.ModalResult() != mrNone;
}

// The next search chooses the row whose Camp is Valoare; with Valoare 0 it is closed without a choice.
inline void LaCautareAlege(platform::testing::Harness &h, const char *Camp, int64_t Valoare)
{
    LaCautare(h,
              [&h, Camp, Valoare](TQlvDBSearchBaseForm &sf, TDataSet *)
              {
                  if (Valoare)
                      Alege(h, sf, Camp, Valoare);
              });
}
} // namespace testsupport
