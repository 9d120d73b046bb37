#pragma once
// The state strip of a document form (operated, blocked, cancelled, the state panels, the archive and
// associated-documents buttons) and the answer whether the document on which a module's master table stands
// may still be changed or deleted.

#include "session/ConstGlobals.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>
#include <functional>

class TObject;
class TQlvDBTable;
class TQlvDBEditForm;
class TQlvDBActiveCheckBox;
class TQlvPaintedPanel;
class TQlvTouchButton;
class TQlvActiveLabel;
class TQlvFmtLabel;

using TCanDeleteDocAnulat = std::function<bool()>;

class TQlvDocStatus
{
public:
    // The picture the state panels show.
    enum TStare
    {
        stNimic,
        stOperat,
        stNeoperat,
        stAnulat
    };

    int32_t TipDoc = 0;
    TQlvDBTable *DetailTbl = nullptr;
    TQlvDBTable *Tbl = nullptr;
    TDocsKind Kind = dkIntrari;
    TQlvDBActiveCheckBox *bOperat = nullptr, *bBlocat = nullptr, *bAnulat = nullptr;
    TQlvPaintedPanel *pOpBloc = nullptr, *pRedCross = nullptr;
    TQlvTouchButton *BAsoc = nullptr, *BArhiva = nullptr;
    TQlvActiveLabel *LArhiva = nullptr;
    TQlvDBEditForm *EditFrm = nullptr;
    TQlvFmtLabel *NumeDocLabel = nullptr;
    String SubunitateCaption;
    TCanDeleteDocAnulat FCanDeleteDocAnulat;
    bool FStergeStingeriTrezor = false;

    // What the strip shows now: the state picture and the blocked mark in its corner.
    TStare Stare = stNimic;
    bool ArataBlocat = false;

    void InitDoc(int32_t aTag, TQlvDBTable *aTbl, TQlvDBTable *aTbl1);
    void InitControls(TQlvDBEditForm *aEditFrm, TQlvTouchButton *aBArhiva, TQlvActiveLabel *aLArhiva,
                      TQlvDBActiveCheckBox *abOperat, TQlvDBActiveCheckBox *abBlocat, TQlvDBActiveCheckBox *abAnulat,
                      TQlvPaintedPanel *apOpBloc, TQlvPaintedPanel *apRedCross, int64_t aSubunit, int64_t aCodDoc,
                      TQlvTouchButton *aBAsoc);
    void ReflectActualState(int64_t aSubunit, int64_t aCodDoc);
    void ClickMe(TObject *Sender, TCheckBoxState OldState, TCheckBoxState NewState, bool &AllowChange);

    // The family rules of the documents other documents rely on; a family without rules allows the change.
    bool ChangeIsPossible();
    bool DeleteIsPossible();
    // A family's own test (set by the documents that have one); unset: allowed.
    static std::function<bool(TQlvDocStatus &)> &TestFamilie(TDocsKind Kind);

    void SetKind();
    // The kind of document written on the state panel.
    static String NumeDoc(int32_t TipDoc);

private:
    bool InEditare() const;
    bool Marcat(const char *Camp) const;
    void SetCamp(const char *Camp, int Valoare);
    void Enable(TQlvDBActiveCheckBox *c, bool e);
};

// The document family's general test whether the current document of the table may be deleted: a short-lived
// status object asked DeleteIsPossible. Each refusal is shown.
bool CanDeleteDoc(int32_t aTag, TQlvDBTable *aTbl, const std::function<bool()> &TestDeleteDocAnulat = nullptr,
                  bool StergeStingeriTrezor = false);
