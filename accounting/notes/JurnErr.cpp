// The window of the documents posted with errors.
#include "accounting/notes/JurnErr.h"

#include "documents/DeschideDoc.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
// Shows the documents posted with errors in a modal grid and lets the user open them one by one
// for repair. ShowContaErrs creates the form, replaces its texts if asked, has SetData copy the
// caller's rows into a memory table of the form's own, and turns the modal result into its answer.
// The copy holds one row per document and type, so the grid does not depend on the caller's
// cursor. When JurnErrors is set, OK first asks the database whether the working month still has
// dirty records.
const QChar CR(13);
const char *const EtichetaDocs = "Documente contabilizate cu erori  ";
} // namespace

TFormJurnErr::TFormJurnErr(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FormJurnErr");
    CreateTitleBar();
    SetCaption(" Atentie !");
    SetPosition(poMainFormCenter);
    SetClientSize(720, 400);
    auto *sus = new TPanel(this);
    sus->SetName("PTop");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(40);
    sus->SetCaption(String());
    LDocs = new TLabel(this);
    LDocs->SetName("LDocs");
    LDocs->SetParent(sus);
    LDocs->SetAlign(alClient);
    LDocs->SetLayout(tlCenter);
    LDocs->SetCaption(EtichetaDocs);
    auto *butoane = new TPanel(this);
    butoane->SetName("PButoane");
    butoane->SetParent(sus);
    butoane->SetAlign(alRight);
    butoane->SetWidth(190);
    butoane->SetCaption(String());
    auto buton = [butoane, this](const char *Name, const char *Caption, int Kind, TModalResult Result)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(butoane);
        b->SetAlign(alRight);
        b->SetWidth(90);
        b->SetCaption(Caption);
        b->SetKind(TQlvButtonKind(Kind));
        b->SetModalResult(Result);
        return b;
    };
    // OK carries no modal result of its own, so clicking it does not close the window before
    // BOkClick has decided. The exit button closes directly with mrCancel.
    BOk = buton("BOk", "O&k", mkOK, mrNone);
    BOk->OnClick = [this](TObject *) { BOkClick(); };
    BClose = buton("BClose", "I&esire", mkExit, mrCancel);
    BClose->SetCancel(true);
    Obs = new TMemo(this);
    Obs->SetName("Obs");
    Obs->SetParent(this);
    Obs->SetAlign(alBottom);
    Obs->SetHeight(80);
    Obs->SetReadOnly(true);
    Obs->Lines()->SetText(String(CR) + "Erorile pot fi rezolvate direct din aceasta macheta " + CR +
                          "intrand pe fiecare document si rezolvandu-i contabilitatea." + CR +
                          "  -- [Modific] + Rezolvare + [Salvez] --" + CR);
    Jurn = std::make_unique<TMemTable>(nullptr);
    // The order of these fields matters: SetData copies by position, so the caller's table must
    // list its columns in the same order, starting with document code and type.
    Jurn->FieldDefs().Add("CodDoc", ftInteger);
    Jurn->FieldDefs().Add("TipDoc", ftInteger);
    Jurn->FieldDefs().Add("DataDoc", ftDateTime);
    Jurn->FieldDefs().Add("Document", ftString, 30);
    Jurn->FieldDefs().Add("Obs", ftString, 200);
    Jurn->FieldDefs().Add("CodSubunit", ftInteger);
    Jurn->FieldDefs().Add("NumeDoc", ftString, 50);
    Jurn->CreateDataSet();
    // SetData's duplicate search by key runs on this index, so it has to stay on document code and
    // type, in that order.
    Jurn->IndexDefs().Add("XXX", "CodDoc;TipDoc");
    Jurn->SetIndexName("XXX");
    DSJurn = new TDataSource(this);
    DSJurn->SetName("DSJurn");
    LGridDocs = new TQlvDBGrid(this);
    LGridDocs->SetName("LGridDocs");
    LGridDocs->SetParent(this);
    LGridDocs->SetAlign(alClient);
    LGridDocs->SetDataSource(DSJurn);
    auto coloana = [this](const char *Camp, const char *Titlu)
    {
        TColumn *c = LGridDocs->Columns()->Add();
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetReadOnly(true);
        c->SetWidth(150);
        return c;
    };
    coloana("NumeDoc", "Tip document");
    // The ellipsis button in this column raises OnEditButtonClick, which opens the document of the
    // current row.
    coloana("Document", "Editeaza documentul !")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    coloana("codSubunit", "Subunitate");
    coloana("Obs", "Observatii");
    LGridDocs->OnEditButtonClick = [this](TObject *) { DeschideDocument(); };
    OnShow = [this](TObject *) { FormResize(); };
    OnResize = [this](TObject *) { FormResize(); };
}

TFormJurnErr::~TFormJurnErr()
{
    // Jurn is a member and is destroyed before the base class frees the owned components, DSJurn
    // among them. Detaching here keeps the data source from pointing at a table that is gone.
    DSJurn->SetDataSet(nullptr);
}

void TFormJurnErr::SetData(TDataSet *aJurn, bool aJurnErrors, bool DocEdit)
{
    // A null or closed source adds no rows and the window simply shows an empty list. The loop
    // moves the caller's cursor and leaves it at the end.
    if (aJurn && aJurn->Active())
        for (aJurn->First(); !aJurn->Eof(); aJurn->Next())
        {
            const Variant cheie[] = {aJurn->Fields(0)->AsVariant(), aJurn->Fields(1)->AsVariant()};
            // The first row of a document wins. If code 15 with type 35 comes twice, the second
            // row is skipped together with its remarks.
            if (Jurn->FindKey({cheie[0], cheie[1]}))
                continue;
            Jurn->Append();
            // Stops at the shorter of the two tables, so extra source columns are ignored and
            // absent ones stay unset.
            for (int i = 0; i < Jurn->FieldCount() && i < aJurn->FieldCount(); ++i)
                Jurn->Fields(i)->SetValue(aJurn->Fields(i)->AsVariant());
            Jurn->Post();
        }
    Jurn->First();
    // Attached only after filling, so the grid does not follow every appended row.
    DSJurn->SetDataSet(Jurn.get());
    for (int i = 0; i < LGridDocs->Columns()->Count(); ++i)
    {
        TColumn *c = LGridDocs->Columns()->Items(i);
        // All columns start read-only; only the document column is released, and only when the
        // caller allows editing.
        if (c->FieldName() == "Document")
            c->SetReadOnly(!DocEdit);
    }
    JurnErrors = aJurnErrors;
}

void TFormJurnErr::DeschideDocument()
{
    if (Jurn->IsEmpty())
        return;
    const String subunit = IntToStr(Jurn->FieldByName("CodSubunit")->AsLargeInt());
    // The subunit is compared as text with the user's list. A null or empty list grants nothing,
    // so the refusal message appears then too.
    if (ListaSubunitati && ListaSubunitati->Count() > 0 && ListaSubunitati->IndexOf(subunit) >= 0)
        DeschideEditForm(this, Jurn->FieldByName("CodDoc")->AsLargeInt(), Jurn->FieldByName("TipDoc")->AsInteger());
    else
        MultiLangMsgDlg("Acces interzis la aceasta subunitate...", "Drepturi de acces", mtInformation, taCenter, {mbOK},
                        mbOK, 0);
}

void TFormJurnErr::BOkClick()
{
    // Without the flag OK closes at once and the database is not asked.
    if (JurnErrors)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // The query looks at the journal of the whole working month, not at the rows shown here.
        // Repairs saved while the window is open therefore count, and so do dirty records of
        // documents not in the list.
        q.SetSQLText(String("select J1.Dirty") + CR + "FROM" + CR + "  <OWNER>.JURNAL1 J1" + CR + "WHERE" + CR +
                     "  (J1.Dirty  > 0)" + CR + "  AND(J1.AN = " + IntToStr(l.An) + " AND J1.LUNA = " +
                     IntToStr(l.Luna) + ")");
        q.Open();
        // One returned row is enough to prove that errors remain; their number does not matter.
        if (!q.Eof())
        {
            MultiLangMsgDlg("Exista documente cu inregistrari contabile eronate.##Situatiile contabile sunt alterate.",
                            "JURNALE cu ERORI", mtError, taCenter, {mbOK}, mbOK, 0);
            // The window ends as cancelled, so ShowContaErrs answers false. The return keeps mrOk
            // below from overwriting this.
            SetModalResult(mrCancel);
            return;
        }
    }
    SetModalResult(mrOk);
}

void TFormJurnErr::FormResize()
{
    const int n = LGridDocs->Columns()->Count();
    // Guards the division below against a grid without columns.
    if (n == 0)
        return;
    // Columns share the width equally after 30 pixels are held back, with a minimum of 40: a
    // client width of 690 and 4 columns gives 660 / 4 = 165, while 150 would give 30 and is raised
    // to 40.
    const int w = std::max(40, (LGridDocs->ClientWidth() - 30) / n);
    for (int i = 0; i < n; ++i)
        LGridDocs->Columns()->Items(i)->SetWidth(w);
}

bool ShowContaErrs(TDataSet *aJurn, bool JurnErrors, bool DocEdit, const String &Capt, const String &Txt)
{
    std::unique_ptr<TFormJurnErr> f(new TFormJurnErr(Application));
    // A question mark keeps the default text. A caption of the caller's own turns the window into
    // a plain list without OK, and leaving it by the exit button answers false.
    if (Capt != "?")
    {
        f->LDocs->SetCaption(Capt);
        f->BOk->SetVisible(false);
    }
    if (Txt != "?")
        f->Obs->Lines()->SetText(Txt);
    f->SetData(aJurn, JurnErrors, DocEdit);
    // Has to follow SetData, because the count is taken from the copied rows: five source rows
    // naming three documents show (3).
    if (Capt == "?")
        f->LDocs->SetCaption(String(EtichetaDocs) + " (" + IntToStr(int64_t(f->Jurn->RecordCount())) + ")");
    return f->ShowModal() == mrOk;
}
