// The menu of exchange files waiting in a kind's folder: a document form's import item lists them each time its
// menu opens.
#include "retail/bcs/BCS.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"


#include <algorithm>
#include <functional>

void TBCS::CheckFilesToImport(TMenuItem *ParentItem)
{
    if (!ParentItem)
        return;
    ParentItem->Clear();
    auto adauga = [ParentItem](const String &Caption, std::function<void(TObject *)> Click)
    {
        // the item frees its sub-items
        auto *i = new TMenuItem(nullptr);
        i->SetCaption(Caption);
        i->OnClick = std::move(Click);
        ParentItem->Add(i);
    };
    String mesaj;
    if (!DirectorBCSValid(mesaj))
    {
        adauga("!!! Cale fisiere import negasita  !!!", nullptr);
        return;
    }
    if (FTipFisier != 7)
    {
        adauga("Cauta fisier ", [this](TObject *s) { CereNumeFisier(s); });
        // Stand-in: barcode terminals (2D-barcode documents): the scan of 2D codes reads nothing
        adauga("Import BCS prin scanare coduri 2D ", nullptr);
    }
    const String ext = FTipFisier == 0 ? ".TXT" : FTipFisier == 4 ? ".CSV" : ".XLS";
    const String prefix = UpperCase(Prefix(FTipDoc));
    std::vector<String> fisiere;
    for (const TFolderEntry &e : FolderEntries(FDirector, "*", false))
    {
        const String u = UpperCase(e.Name);
        const bool potrivit = FTipFisier == 0 || FTipFisier == 4 ? u.endsWith(ext) : u.contains(ext);
        if (potrivit && u.startsWith(prefix) && !u.endsWith("~"))
            fisiere.push_back(e.Name);
    }
    std::sort(fisiere.begin(), fisiere.end());
    for (const String &f : fisiere)
    {
        const String cale = FDirector + f;
        adauga(f, [this, cale](TObject *) { ImportFisier(cale); });
    }
}
