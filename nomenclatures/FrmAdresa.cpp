/*
 * Edits an address as a locality plus nine parts, and stores both the parts and the composed text
 * in the caller's record. One index from 0 to 8 ties together the Parti table, the edits and
 * record fields 7 to 15, so their orders must agree. GetAdresa binds the locality list, loads the
 * record and runs the dialog. On OK, the close query composes the text, then either refuses a
 * malformed number or writes the record. The text returns through the form's Adresa member;
 * cancelling returns the initial text.
 */
#include "nomenclatures/FrmAdresa.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/NLocalitDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>


namespace
{
// Label goes into the composed text, Caption onto the dialog. Intreg marks a whole number: its
// edit takes digits only, and empty or "0" means no value.
struct TParte
{
    const char *Label;
    bool Intreg;
    int MaxLen;
    const char *Caption;
    const char *Name;
};

// Positions 7..15 of the record.
constexpr TParte Parti[9] = {
    {" Sect:", true, 2, "Sec&tor", "edSector"}, {" Str.", false, 50, "&Str.", "edStr"},
    {" Nr.", true, 4, "&Nr", "edNr1"},          {" ", false, 3, "", "edNr2"},
    {" Bl.", false, 5, "&Bloc", "edBloc"},      {" Sc.", false, 5, "S&cara", "edScara"},
    {" Et.", true, 2, "&Etaj", "edEtaj"},       {" Ap.", true, 3, "&Apart.", "edApart"},
    {" CP:", false, 10, "Cod &Postal", "edCodPostal"}};

// The whole text must be a number that fits: "12a" or an overflowing value gives false.
bool EsteNumar(const String &s, long long &v)
{
    bool ok = false;
    v = s.toLongLong(&ok);
    return ok;
}
} // namespace

// Example: locality "Iasi", street "Lunga", number "12" and suffix "A" give "Iasi", a carriage
// return, then " Str.Lunga  Nr. 12 A". The final trim drops the leading space when there is no
// locality, and the carriage return when there are no parts.
String ConstruiesteAdresa(const String &Localitate, const TAdresaParti &P, String *Wrong)
{
    String s = Localitate.isEmpty() ? String() : Localitate + QChar(13);
    for (int i = 0; i < 9; ++i)
    {
        const String v = P.Text[size_t(i)].trimmed();
        if (Parti[i].Intreg)
        {
            if (v.isEmpty() || v == "0")
                continue;
            long long n = 0;
            if (!EsteNumar(v, n))
            {
                // Only the first bad part is reported, for instance "Et. x2"; the loop goes on and
                // leaves bad parts out of the text.
                if (Wrong && Wrong->isEmpty())
                    *Wrong = String(Parti[i].Label).trimmed() + " " + v;
                continue;
            }
            // The parsed number is written, not the typed text, so "007" becomes 7.
            s += " " + String(Parti[i].Label) + " " + String::number(n);
        }
        else if (!v.isEmpty())
            s += String(Parti[i].Label) + v;
    }
    return s.trimmed();
}

TFrmAdresa::TFrmAdresa(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmAdresa");
    SetCaption("Adresa");
    SetClientSize(430, 250);
    BLocalit = new TQlvDBLookup(this);
    BLocalit->SetName("BLocalit");
    BLocalit->SetParent(this);
    BLocalit->SetCaption("&Localitate");
    BLocalit->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    BLocalit->SetBounds(10, 10, 410, 28);
    // Addresses of the members, in the order of Parti, so the loop below can fill each one.
    TEdit **eds[9] = {&edSector, &edStr, &edNr1, &edNr2, &edBloc, &edScara, &edEtaj, &edApart, &edCodPostal};
    // Two columns of label + edit under the locality.
    const int xs[9] = {10, 10, 10, 300, 10, 150, 290, 10, 150}, ys[9] = {50, 84, 118, 118, 152, 152, 152, 186, 186};
    const int ws[9] = {40, 330, 60, 50, 60, 60, 40, 50, 120};
    for (int i = 0; i < 9; ++i)
    {
        int x = xs[i];
        if (*Parti[i].Caption)
        {
            auto *l = new TLabel(this);
            // Copy counts from 1, so position 3 skips "ed": edStr gets the label LStr.
            l->SetName(String("L") + Copy(Parti[i].Name, 3));
            l->SetParent(this);
            l->SetCaption(Parti[i].Caption);
            l->SetBounds(x, ys[i] + 4, 70, 20);
            // A labelled edit moves right by 75, so edStr starts at 85. The edit without a caption
            // stays at its x, beside the number.
            x += 75;
        }
        auto *e = new TEdit(this);
        e->SetName(Parti[i].Name);
        e->SetParent(this);
        e->SetText(String());
        e->SetMaxLength(Parti[i].MaxLen);
        e->SetBounds(x, ys[i], ws[i], 26);
        if (Parti[i].Intreg)
            e->OnKeyPress = &TFrmAdresa::DoarCifre;
        *eds[i] = e;
    }
    BSalvez = new TQlvGlassButton(this);
    BSalvez->SetName("BSalvez");
    BSalvez->SetParent(this);
    BSalvez->Kind = mkOK;
    BSalvez->SetCaption("Salve&z");
    BSalvez->SetModalResult(mrOk);
    BSalvez->SetBounds(210, 215, 100, 30);
    BRenunt = new TQlvGlassButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(this);
    BRenunt->Kind = mkCancel;
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetModalResult(mrCancel);
    BRenunt->SetCancel(true);
    BRenunt->SetBounds(320, 215, 100, 30);
    SetActiveControl(edCodPostal);
    OnCloseQuery = [this](TObject *s, bool &c) { FormCloseQuery(s, c); };
    OnShow = [this](TObject *s) { FormShow(s); };
}

std::array<TEdit *, 9> TFrmAdresa::Edituri() const
{
    return {edSector, edStr, edNr1, edNr2, edBloc, edScara, edEtaj, edApart, edCodPostal};
}

void TFrmAdresa::DoarCifre(TObject *, char16_t &Key)
{
    // Setting Key to 0 drops the character; 8 is backspace. Text set by Incarca does not pass
    // here, so the numbers are checked again on closing.
    if (!((Key >= u'0' && Key <= u'9') || Key == 8))
        Key = 0;
}

// Without a current record the edits stay blank. Field 2 holds the locality's code.
void TFrmAdresa::Incarca()
{
    if (!p_dsAdresa || p_dsAdresa->IsEmpty())
        return;
    const auto e = Edituri();
    for (int i = 0; i < 9; ++i)
        e[size_t(i)]->SetText(p_dsAdresa->Fields(7 + i)->AsString());
    BLocalit->SetKeyValue(p_dsAdresa->Fields(2)->AsLargeInt());
}

// Opens the dialog just under the calling control: one at screen height 300 and 26 tall puts the
// top at 326. Without a control the position is left alone.
void TFrmAdresa::FormShow(TObject *)
{
    if (!Ctrl)
        return;
    const TPoint p = Ctrl->ClientToScreen(TPoint(0, 0));
    SetLeft(p.X);
    SetTop(p.Y + Ctrl->Height());
}

// Does its work only on OK with a record attached; any other close passes through and writes
// nothing.
void TFrmAdresa::FormCloseQuery(TObject *, bool &CanClose)
{
    if (ModalResult() != mrOk || !p_dsAdresa)
        return;
    TAdresaParti parti;
    const auto e = Edituri();
    for (int i = 0; i < 9; ++i)
        parti.Text[size_t(i)] = e[size_t(i)]->Text();
    const int64_t loc = BLocalit->KeyValue();
    String wrong;
    // The locality's name enters the text only when a key is selected.
    const String text = ConstruiesteAdresa(loc != 0 ? BLocalit->Text() : String(), parti, &wrong);
    // The parts are checked before the record goes into edit, so that a wrong one leaves the caller's pending
    // changes (and a row being inserted) as they are.
    if (!wrong.isEmpty())
    {
        qlvdata::ShowMessage(String("Ai gresit adresa !#(%1)").arg(wrong), "Eroare", qlvdata::TMsgDlgKind::Error);
        CanClose = false;
        // The modal result is reset as well, so the refused OK does not linger and the dialog
        // stays open.
        SetModalResult(mrNone);
        return;
    }
    TDataSet *ds = p_dsAdresa;
    // A record already in edit or insert is continued, keeping the caller's pending values.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    for (int i = 0; i < 9; ++i)
    {
        TField *f = ds->Fields(7 + i);
        const String v = parti.Text[size_t(i)].trimmed();
        if (Parti[i].Intreg)
        {
            // No value is stored as null, not 0, matching the composed text, which skips it too.
            if (v.isEmpty() || v == "0")
                f->Clear();
            else
                f->SetAsLargeInt(v.toLongLong());
        }
        else
            f->SetAsString(v);
    }
    ds->FieldByName("ADRESA")->SetAsString(text);
    ds->Fields(2)->SetAsLargeInt(loc);
    Adresa = text;
    // Without permission to post, the record stays in edit and the caller decides whether to save
    // it.
    if (flgCanPost)
        ds->Post();
}

void BindLocalitati(TFrmAdresa *Form)
{
    if (g_ServerMode || !Qlv32_MainSQLConnection)
        return;
    // the source releases the module's use when the dialog goes
    auto *dc = new TQlvDBDataConnection(Form);
    dc->SetName("DSLocalit");
    // The module must be allocated before DBLocalit is used on the next line.
    TQlvDBModule::AllocModule(DBLocalit, &TDBLocalit::Make, Qlv32_MainSQLConnection);
    dc->SetDataSet(DBLocalit->DBVLocalit1->GetView(0));
    Form->BLocalit->SetLookupField("CODLOCALIT");
    Form->BLocalit->SetLookupDisplay("DEN_LOCALIT");
    Form->BLocalit->SetLookupSource(dc);
}

String GetAdresa(TDataSet *dsAdresa, TControl *Caller, const String &InitialText, bool CanPost,
                 const String &DenLocalit, bool LocalitReadOnly)
{
    String result = InitialText;
    std::unique_ptr<TFrmAdresa> f(new TFrmAdresa(nullptr));
    f->Ctrl = Caller;
    f->flgCanPost = CanPost;
    f->aDenLocalit = DenLocalit;
    f->p_dsAdresa = dsAdresa;
    if (!CanPost)
        f->BSalvez->SetCaption("O&k");
    BindLocalitati(f.get());
    // The locality source is bound first, so the key set here has a list to be looked up in. A
    // given locality name comes afterwards, or loading would replace it.
    f->Incarca();
    if (!DenLocalit.isEmpty())
        f->BLocalit->SetText(DenLocalit);
    if (LocalitReadOnly)
        f->BLocalit->SetEnabled(false);
    if (f->ShowModal() == mrOk)
        result = f->Adresa;
    return result;
}

// The dialog loads and writes a current row, so an empty set first gets a posted one.
void EditeazaAdresaCard(TDataSet *Agenda, TControl *Caller)
{
    if (Agenda->IsEmpty())
    {
        Agenda->Append();
        Agenda->Post();
    }
    const String text = GetAdresa(Agenda, Caller, Agenda->FieldByName("ADRESA")->AsString(), true);
    // The dialog posts on OK, so the record has to return to edit before the text is set. After a
    // cancel the same text is written back.
    TryToEdit(Agenda);
    Agenda->FieldByName("ADRESA")->SetAsString(text);
}
