// The package summary of a statement file and the user's choice of what to import from it.
#include "accounting/statements/InfoPachet940.h"

#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

#include <vector>

namespace
{
// Shows the accounts and statement dates found in a package and lets the user take the current
// row, take them all or give up. The two accepting buttons share the modal result mrOk and differ
// in the flags Toate and Curent, which their click handlers set. The close query then tests the
// choice against the dataset behind Ds and asks for the import permission, so an mrOk close needs
// both to agree. Ds gets no dataset here, so one must be attached before an OK can succeed.
const char CR = '\r';

void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

bool Intreaba(const String &Msg)
{
    // Yes has to be chosen explicitly: any other outcome of the dialog counts as a refusal.
    return MultiLangMsgDlg(Msg, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
}

TQlvNiceButton *Buton(TEInfoPachet940 *f, const char *Name, const String &Caption, int L, TModalResult R)
{
    // The form is both owner and parent, so the button is freed with it. The fixed width of 190
    // suits the three calls: they end at 198, 399 and 601, the last matching the right edge of the
    // grid (8 + 593).
    auto *b = new TQlvNiceButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, 226, 190, 32);
    b->SetModalResult(R);
    return b;
}
} // namespace

TEInfoPachet940::TEInfoPachet940(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EInfoPachet940");
    CreateTitleBar();
    CreateLabelInfo();
    SetBorderStyle(bsDialog);
    SetClientSize(609, 268);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);

    Ds = new TQlvDBDataSource(this);
    Ds->SetName("Ds");
    ManGrid = new TQlvDBGrid(this);
    ManGrid->SetName("ManGrid");
    ManGrid->SetParent(this);
    ManGrid->SetBounds(8, 40, 593, 176);
    ManGrid->SetDataSource(Ds);
    ManGrid->SetReadOnly(true);
    // Whole rows are selected because the current row is itself the answer when a single statement
    // is taken.
    ManGrid->SetOptions((ManGrid->Options() - TDBGridOptions{dgEditing}) + TDBGridOptions{dgRowSelect});
    ManGrid->AutoAppendOnMove = false;
    const struct
    {
        const char *Camp, *Titlu;
        int Latime;
    } coloane[] = {{"NumarCont", "Numar cont", 222}, {"DataExtras", "Data extras", 88}};
    for (const auto &c : coloane)
    {
        TColumn *col = ManGrid->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
        col->SetAlignment(taRightJustify);
        col->Font()->SetStyle(TFontStyles{fsBold});
        if (auto *q = dynamic_cast<TQlvDBColumn *>(col))
            q->SetDynamicWidth(true);
    }

    BOk = Buton(this, "BOk", "Preia extras &curent", 8, mrOk);
    BOk->OnClick = [this](TObject *s) { BOkClick(s); };
    QlvNiceButton1 = Buton(this, "QlvNiceButton1", "Preia &toate extrasele", 209, mrOk);
    QlvNiceButton1->OnClick = [this](TObject *s) { QlvNiceButton1Click(s); };
    QlvNiceButton2 = Buton(this, "QlvNiceButton2", "&Renunt", 411, mrCancel);
    OnCloseQuery = [this](TObject *s, bool &CanClose) { QlvTitleFormCloseQuery(s, CanClose); };
    // The account is copied once, at construction, so a later move to another treasury record is
    // not followed. Without an open treasury table NrCont stays empty.
    if (TrezorDB && TrezorDB->TrezorTable && TrezorDB->TrezorTable->Active())
        NrCont = TrezorDB->TrezorTable->Fields(fTREZOR_NrCont)->AsString();
}

void TEInfoPachet940::BOkClick(TObject *)
{
    // Both flags are written on each click, because a refused close keeps the form open and the
    // next click may be on the other button.
    Curent = true;
    Toate = false;
}

void TEInfoPachet940::QlvNiceButton1Click(TObject *)
{
    Toate = true;
    Curent = false;
}

void TEInfoPachet940::DoShow()
{
    TQlvTitleForm::DoShow();
    // The columns start at 222 + 88 = 310 of the grid's 593 pixels, hence the stretch once the
    // form is shown.
    ManGrid->ExpandToGridWidth();
}

void TEInfoPachet940::QlvTitleFormCloseQuery(TObject *, bool &CanClose)
{
    if (ModalResult() != mrOk)
        return;
    CanClose = AlegereValida();
    // The permission is asked last, only for a choice that has already passed.
    if (CanClose)
        CanClose = !AccesDenied("IMPORTMT940");
}

bool TEInfoPachet940::AlegereValida()
{
    TDataSet *d = Ds->DataSet();
    // With no rows there is nothing to take, so OK is refused and the form stays open.
    if (!d || !d->Active() || d->IsEmpty())
        return false;
    const int32_t lucru = fg_AnLuna_Lucru().Cod();
    // the month of the row against the working month: false when refused
    auto lunaAcceptata = [&]() -> bool
    {
        const String text = d->FieldByName("DataExtras")->AsString();
        const TDateTime data = StrToDate(text, FormatSettings());
        int an = 0, luna = 0, zi = 0;
        DecodeDate(data, an, luna, zi);
        // Year times 12 plus month numbers the months consecutively, so a plain comparison works
        // across a year end: December 2023 gives 24288, January 2024 gives 24289. The working
        // month's Cod() has to follow the same formula.
        const int32_t cod = an * 12 + luna;
        if (cod > lucru)
        {
            Eroare("`Nu poti prelua extrase din luni ulterioare lunii de lucru ");
            return false;
        }
        if (cod < lucru)
            return Intreaba("``Extras dintr-o luna anterioara ( " + text + ")" + CR + CR +
                            " Vrei totusi sa-l preiei ? ");
        return true;
    };
    if (!Toate)
    {
        // The row's account is searched for inside NrCont, so NrCont may hold other text around
        // the number.
        if (Pos(d->FieldByName("NumarCont")->AsString(), NrCont) == 0)
        {
            Eroare("`Vrei sa importi tranzactiile apartinand unui alt cont decat cel selectat pe extras");
            return false;
        }
        return lunaAcceptata();
    }
    bool rezultat = true;
    std::vector<String> conturi;
    // The walk moves the cursor that marks the user's row in the grid. Refusals inside the loop
    // therefore leave by break, not return, so that the bookmark is still restored.
    const TBookmark aici = d->GetBookmark();
    for (d->First(); !d->Eof(); d->Next())
    {
        const String cont = d->FieldByName("NumarCont")->AsString();
        bool nou = true;
        for (const String &c : conturi)
            if (c == cont)
                nou = false;
        if (nou)
        {
            conturi.push_back(cont);
            // Asked at each further distinct account: rows A, A, B, A, C bring one question at B
            // and another at C. A yes only lets the walk go on; no row is filtered out here.
            if (conturi.size() > 1)
            {
                if (!Intreaba(String("``Nu poti prelua simultan extrase de la mai multe conturi bancare. ") + CR + CR +
                              " Vrei sa continui preluand doar extrasele contului @20 " + NrCont + " @11?"))
                {
                    rezultat = false;
                    break;
                }
                rezultat = true;
            }
        }
        if (!lunaAcceptata())
        {
            rezultat = false;
            break;
        }
    }
    d->GotoBookmark(aici);
    return rezultat;
}
