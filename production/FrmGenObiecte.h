#pragma once
// Object generation: the objects of an article that have attribute values, and for the chosen one the name and
// external code built from its values the way the article card builds them. Opened from the article card it lists
// the inactive objects only (GenerareDinInactiveCuAtribute), whose proposal renames the article.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <vector>

class TEdit;
class TLabel;
class TListBox;
class TQlvGlassButton;

// Set by the caller while the form is open from the article card.
extern bool GenerareDinInactiveCuAtribute;

class TFrmGenObiecte : public TQlvTitleForm
{
public:
    explicit TFrmGenObiecte(TComponent *AOwner);
    String ClassName() const override { return "TFrmGenObiecte"; }

    // The candidates of article CodArticol (from the articles module's working tables); the name is built on
    // the generic object's name (Generic, 0 for none), otherwise on the article's name. The first one is chosen.
    void InitForShow(int64_t Generic, int64_t CodArticol);
    // The proposal of candidate Index into the two edits.
    void AlegeObiect(int Index);

    // After OK: the proposed name and external code (as the user left them in the edits).
    String DenArticol, CodExtern;
    // The candidates' object codes, in the list's order.
    std::vector<int64_t> Obiecte;

    TListBox *LObiecte = nullptr;
    TEdit *EDenumire = nullptr, *ECodExtern = nullptr;
    TQlvGlassButton *BOk = nullptr, *BAbandon = nullptr;

private:
    void BOkClick();
    String Baza;
};
