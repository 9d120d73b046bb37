#pragma once
// What a statement file holds, one row per account and statement date, shown before an import: the user takes
// the current statement or all of them, or gives up. A choice of another account, of a later month or (unless
// confirmed) of an earlier month than the working month is refused, and so is a user without the import right.

#include "framework/controls/QlvForms.h"

class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvNiceButton;
class TQlvTitleBar;
class TQlvFmtLabel;

class TEInfoPachet940 : public TQlvTitleForm
{
public:
    explicit TEInfoPachet940(TComponent *AOwner);
    String ClassName() const override { return "TEInfoPachet940"; }

    TQlvDBGrid *ManGrid = nullptr;
    TQlvNiceButton *BOk = nullptr, *QlvNiceButton1 = nullptr, *QlvNiceButton2 = nullptr;
    TQlvDBDataSource *Ds = nullptr;
    bool Toate = false, Curent = false;
    // the account of the treasury document the statements go into
    String NrCont;

    void BOkClick(TObject *Sender);
    void QlvNiceButton1Click(TObject *Sender);
    void QlvTitleFormCloseQuery(TObject *Sender, bool &CanClose);
    // The choice check over the package rows; false after its message.
    bool AlegereValida();

protected:
    void DoShow() override;
};
