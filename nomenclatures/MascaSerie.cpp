/*
 * Edits the mask from which article serials are generated and works out the next serial number. A
 * mask is a text of elements joined by "+", each with a length, a fill character and sometimes a
 * bracketed value. GetMascaSerie shows the editor: DoShow splits the text into rows of an
 * in-memory table, edits of the rows compose it again, and closing with OK validates it first. The
 * flag fCompun is shared by these steps and must be set while code changes the rows, or each field
 * write would compose and post too early. The functions at the end take numbers from existing
 * serials or a sequence, and read masks and serial codes from the database.
 */
#include "nomenclatures/MascaSerie.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include <optional>

using qlvtools::CallFunc;
using qlvtools::CallProc;

int64_t LastMascaNextSerie = 0;
TFrmMascaSerie *FrmMascaSerie = nullptr;

// Each entry is the symbol, the name shown and the default fill character. The list is a macro
// because types 0 and 2 use the same one.
#define MASTI_SERII                                                                                                   \
    {                                                                                                                 \
        {"K", "Valori la alegere", "0"}, {"AE", "Cod extern obiect", "0"}, {"AI", "Cod intern obiect", "0"},          \
            {"G", "Simbol gestiune", "0"}, {"F", "Simbol formatie", "0"}, {"L", "Lot", "0"}, {"S", "Schimb", "0"},    \
            {"AA", "An NIR", "0"}, {"LL", "Luna NIR", "0"}, {"ZZ", "Zi NIR", "0"}, {"ZA", "Zi in an NIR", "0"},       \
            {"UM", "Cant. ambalare", "0"}, {"SER", "Serie material consumat", "0"},                                   \
            {"INC", "Incremetare ultima serie", "0"}, {"UNIK", "Serie unica pe firma", "0"}, {"P", "Prefix", "0"},    \
            {"CMDI", "Comanda interna", "0"},                                                                         \
        {                                                                                                             \
            "NRCMDI", "Numar comanda interna", "0"                                                                    \
        }                                                                                                             \
    }

// Indexed by mask type, then slot. Type 1 has 7 elements and is padded to the common size with
// "?", which ListaElemente skips and AlegeElement refuses.
const TMasca Masti[NrTipuriMasca][NrSloturiMasca] = {
    MASTI_SERII,
    {{"P", "Prefix", "0"},
     {"S", "Subunitate job", "0"},
     {"AA", "An interval", "0"},
     {"L1", "Luna start interval", "0"},
     {"Z1", "Zi start interval", "0"},
     {"L2", "Luna final interval", "0"},
     {"Z2", "Zi final interval", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"},
     {"?", "null", "0"}},
    MASTI_SERII,
};
#undef MASTI_SERII

namespace
{
// The editor's own changes of the elements table compose once, at their end.
struct FaraCompunere
{
    // The former value is kept and put back, so a guard inside another does not switch composing
    // on too early.
    bool &f, vechi;
    explicit FaraCompunere(bool &F) : f(F), vechi(F) { f = true; }
    ~FaraCompunere() { f = vechi; }
};

// A type out of range falls back to 0 instead of indexing outside Masti.
int TipValid(int Tip) { return Tip >= 0 && Tip < NrTipuriMasca ? Tip : 0; }

void Eroare(const String &Msg, const String &Titlu = String())
{
    qlvdata::ShowMessage(Msg, Titlu, qlvdata::TMsgDlgKind::Error);
}

bool EsteNumar(const String &s)
{
    int64_t v = 0;
    return !s.isEmpty() && TryStrToInt64(s, v);
}
} // namespace

TFrmMascaSerie::TFrmMascaSerie(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    // composers may hold editors of their own beside the one shown
    if (!FrmMascaSerie)
    {
        SetName("FrmMascaSerie");
        FrmMascaSerie = this;
    }
    SetCaption("Masca pentru generare automata serie articole");
    SetBounds(120, 80, 640, 420);
    mMasca = new TMemo(this);
    mMasca->SetName("mMasca");
    mMasca->SetParent(this);
    mMasca->SetBounds(8, 36, 624, 50);
    mMasca->SetReadOnly(true);
    DSMasca = new TDataSource(this);
    DSMasca->OnDataChange = [this](TObject *, TField *f)
    {
        // A field means that a cell was edited, so the text is composed again, which also posts
        // the row. Without one, the current row may have changed and the columns need their edit
        // rights set anew.
        if (f)
            CompuneMasca();
        else
            DSMascaRecordChanged();
    };
    gMasca = new TQlvDBGrid(this);
    gMasca->SetName("gMasca");
    gMasca->SetParent(this);
    gMasca->SetBounds(8, 92, 570, 280);
    gMasca->SetDataSource(DSMasca);
    struct Col
    {
        const char *Field, *Title;
        int Width;
    };
    // The order counts: DSMascaRecordChanged reaches the name and the values as columns 2 and 3.
    for (const Col &c : {Col{"Ind", "NrCrt", 50}, Col{"Element", "Simbol", 60}, Col{"DenElement", "Element", 170},
                         Col{"Valori", "Valori", 140}, Col{"Lungime", "Lungime", 60}, Col{"Fill", "Caracter", 60}})
    {
        TColumn *k = gMasca->Columns()->Add();
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
        k->SetWidth(c.Width);
    }
    gMasca->Columns()->Items(0)->SetReadOnly(true);
    // the symbol is chosen only from the list
    gMasca->Columns()->Items(1)->SetReadOnly(true);
    gMasca->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gMasca->OnEditButtonClick = [this](TObject *)
    {
        const int slot = ListaElemente();
        if (slot >= 0)
            AlegeElement(slot);
        // Runs after a cancelled list as well; it then just posts a pending edit and refreshes the
        // text.
        CompuneMasca();
    };
    auto buton = [this](const char *Name, const char *Caption, int L, int T, int W)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(this);
        b->SetCaption(Caption);
        b->SetBounds(L, T, W, 28);
        return b;
    };
    bAdd = buton("QlvDBButton1", "+", 586, 92, 40);
    bAdd->OnClick = [this](TObject *) { AdaugaElement(); };
    bDelD = buton("bDelD", "-", 586, 126, 40);
    bDelD->OnClick = [this](TObject *) { StergeElement(); };
    bOK = buton("bOK", "O&K", 424, 382, 100);
    bOK->SetModalResult(mrOk);
    bRenunt = buton("bRenunt", "&Renunt", 532, 382, 100);
    bRenunt->SetModalResult(mrCancel);
}

TFrmMascaSerie::~TFrmMascaSerie()
{
    // The table is a member and is destroyed before the base class frees the data source, so the
    // source must let go of it here.
    DSMasca->SetDataSet(nullptr);
    if (FrmMascaSerie == this)
        FrmMascaSerie = nullptr;
}

// Masca and Tip must be set before the form is shown, as the text is parsed here with the symbols
// of that type.
void TFrmMascaSerie::DoShow()
{
    TQlvTitleForm::DoShow();
    mMasca->SetText(Masca);
    DSMasca->SetDataSet(GetDS());
    FillDS();
    if (Tip == 1)
        SetCaption("Masca pentru generare automata nume view");
    gMasca->SetWidth(Width() - 70);
    GetDS()->First();
    DSMascaRecordChanged();
}

void TFrmMascaSerie::DSMascaRecordChanged()
{
    TMemTable *ds = GetDS();
    const String e = ds->IsEmpty() ? String() : ds->FieldByName("Element")->AsString();
    // The name can be typed for "K" alone, since other elements take theirs from Masti. Values can
    // be typed for "P", "K" and "SER".
    gMasca->Columns()->Items(2)->SetReadOnly(e != "K");
    gMasca->Columns()->Items(3)->SetReadOnly(e != "P" && e != "K" && e != "SER");
}

int TFrmMascaSerie::ListaElemente()
{
    if (!fLista)
        fLista = std::make_unique<TQlvListDlg>(nullptr);
    TQlvListDlg &l = *fLista;
    l.Clear();
    l.SetSorted(false);
    l.SetWidth(250);
    // Maps a position in the list to its slot in Masti, because unused slots are not listed. The
    // caller gets the slot, or -1 when nothing was chosen.
    std::vector<int> sloturi;
    TMemTable *ds = GetDS();
    const String curent = ds->IsEmpty() ? String() : ds->FieldByName("Element")->AsString();
    int ales = -1;
    for (int i = 0; i < NrSloturiMasca; ++i)
    {
        const TMasca &m = Masti[TipValid(Tip)][i];
        if (String(m.Simbol) == "?")
            continue;
        if (curent == m.Simbol)
            ales = int(sloturi.size());
        sloturi.push_back(i);
        l.Add(m.Nume, nullptr);
    }
    l.SetVisibleItems(int(sloturi.size()) + 1);
    l.SetSelectedIndex(ales);
    const int r = l.Execute(gMasca);
    return r >= 0 && r < int(sloturi.size()) ? sloturi[size_t(r)] : -1;
}

void TFrmMascaSerie::AdaugaElement()
{
    TMemTable *ds = GetDS();
    // A row still being edited is posted first, so that it counts in the tests and the numbering
    // below.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    // A current row without an element is filled in instead of adding another. In an empty table
    // AlegeElement creates the first row.
    if (!ds->IsEmpty() && !ds->FieldByName("Element")->AsString().isEmpty())
    {
        FaraCompunere g(fCompun);
        ds->Last();
        // The table is sorted by Ind, so the last row has the highest number. After rows 1, 2, 3
        // lose row 2, the next one gets 4 and still comes last.
        const double ultim = ds->FieldByName("Ind")->AsFloat();
        ds->Append();
        ds->FieldByName("Ind")->SetAsFloat(ultim + 1);
    }
    const int slot = ListaElemente();
    if (slot >= 0)
        AlegeElement(slot);
    CompuneMasca();
}

void TFrmMascaSerie::StergeElement()
{
    TMemTable *ds = GetDS();
    {
        // The inner block ends the guard before CompuneMasca, which would otherwise return at once
        // and leave the old text.
        FaraCompunere g(fCompun);
        if (ds->State() == dsInsert)
            ds->Cancel();
        else if (!ds->IsEmpty())
            ds->Delete();
    }
    CompuneMasca();
}

bool TFrmMascaSerie::CloseQuery()
{
    CompuneMasca();
    // OK keeps the window open while VerificaOK returns a message; Cancel closes without checks.
    if (ModalResult() == mrOk && !VerificaOK().isEmpty())
        return false;
    return TQlvTitleForm::CloseQuery();
}

// Creates the table on first use and keeps it for the life of the form. Its index on Ind gives the
// rows the order of the elements in the mask.
TMemTable *TFrmMascaSerie::GetDS()
{
    if (!fDS)
    {
        fDS = std::make_unique<TMemTable>(nullptr);
        TFieldDefs &d = fDS->FieldDefs();
        d.Add("Ind", ftFloat);
        d.Add("DenElement", ftString, 100);
        d.Add("Valori", ftString, 100);
        d.Add("Element", ftString, 10);
        d.Add("Lungime", ftInteger);
        d.Add("Fill", ftString, 1);
        fDS->CreateDataSet();
        fDS->SetIndexFieldNames("Ind");
    }
    return fDS.get();
}

// Turns one element into a row, the reverse of CompuneMasca. "P(3,0)[Prefix=AB]" gives element P,
// length 3, fill "0" and value AB. It writes field by field, so the caller must hold the composing
// guard, as FillDS does.
void TFrmMascaSerie::BagaSS(const String &Piece)
{
    TMemTable *ds = GetDS();
    String p = Piece;
    String den, valori, fill;
    std::optional<int> lungime;

    // The bracket is cut off before the parentheses are searched, so a "(" inside a value is not
    // taken for the start of the length.
    if (const int b = Pos("[", p); b > 0)
    {
        const String bracket = Copy(p, b + 1);
        p = Copy(p, 1, b - 1);
        if (const int e = Pos("]", bracket); e > 0)
        {
            // 100 is the size of the Valori and DenElement fields.
            const String s = Copy(bracket, 1, std::min(e - 1, 100));
            if (const int eq = Pos("=", s); eq > 0)
            {
                den = Copy(s, 1, eq - 1);
                valori = Copy(s, eq + 1);
            }
            else if (s == "CopyEnd")
                valori = "(N";
            else if (const int d = Pos("DelEnd", s); d > 0)
            {
                const String rest = Copy(s, d + 6);
                valori = "N)" + (rest.isEmpty() ? String("?") : rest);
            }
            else if (const int c = Pos("CopyPos", s); c > 0)
                valori = Copy(s, c + 7);
        }
    }
    if (const int b = Pos("(", p); b > 0)
    {
        const String par = Copy(p, b + 1);
        p = Copy(p, 1, b - 1);
        if (const int e = Pos(")", par); e > 0)
        {
            String s = Copy(par, 1, std::min(e - 1, 100));
            if (const int c = Pos(",", s); c > 0)
            {
                fill = Copy(s, c + 1, 1);
                s = Copy(s, 1, c - 1);
            }
            // A length that is not a number leaves the field null. The placeholder "(?)" thus
            // comes back as a row without element, length or fill.
            int v = 0;
            if (!s.isEmpty() && TryStrToInt(s, v))
                lungime = v;
        }
    }
    const String element = p;
    // "K" keeps the name read from the mask, since the user chose it. A known symbol of another
    // kind takes its name from the table, whatever the bracket said.
    if (element != "K")
        for (const TMasca &m : Masti[TipValid(Tip)])
            if (element == m.Simbol)
            {
                den = m.Nume;
                break;
            }

    ds->Append();
    ds->FieldByName("Ind")->SetAsFloat(++ind);
    ds->FieldByName("DenElement")->SetAsString(den);
    ds->FieldByName("Valori")->SetAsString(valori);
    ds->FieldByName("Element")->SetAsString(element);
    if (lungime)
        ds->FieldByName("Lungime")->SetAsInteger(*lungime);
    ds->FieldByName("Fill")->SetAsString(fill);
    ds->Post();
}

void TFrmMascaSerie::FillDS()
{
    FaraCompunere g(fCompun);
    TMemTable *ds = GetDS();
    ds->EmptyDataSet();
    // Numbering restarts even for an empty mask, as BagaSS counts on from here.
    ind = 0;
    // Spaces have no meaning in a mask and are removed everywhere, inside the brackets too.
    String m = StringReplace(Masca, " ", "", {rfReplaceAll});
    if (m.isEmpty())
        return;
    // Each "+" separates two elements, so a value cannot contain one. A trailing "+" adds no row,
    // while two in a row add an empty one.
    for (int p = Pos("+", m); p > 0; p = Pos("+", m))
    {
        BagaSS(Copy(m, 1, p - 1));
        m = Copy(m, p + 1);
    }
    if (!m.isEmpty())
        BagaSS(m);
}

// Writes the rows back as text, for example "P(3,0)[Prefix=AB]+L(5,0)", into Masca and the memo.
// The flag is set for the whole run because posting and moving through the rows fire the data
// events that call this method.
void TFrmMascaSerie::CompuneMasca()
{
    if (fCompun)
        return;
    fCompun = true;
    TMemTable *ds = GetDS();
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    // The loop moves the cursor, so the user's row is remembered and restored at the end.
    const TBookmark pos = ds->IsEmpty() ? TBookmark() : ds->GetBookmark();
    String m;
    bool primul = true;
    for (ds->First(); !ds->Eof(); ds->Next())
    {
        if (!primul)
            m += "+";
        primul = false;
        const String element = ds->FieldByName("Element")->AsString();
        if (element.isEmpty())
        {
            // A row whose element is not chosen yet keeps its place in the text.
            m += "(?)";
            continue;
        }
        // A missing length stays visible as a gap, "L(,0)", and is not written as 0.
        const String lungime = ds->FieldByName("Lungime")->IsNull() ? String() : ds->FieldByName("Lungime")->AsString();
        m += element + "(" + lungime + "," + ds->FieldByName("Fill")->AsString() + ")";
        const String valori = ds->FieldByName("Valori")->AsString();
        if (element != "SER")
        {
            if (!valori.isEmpty())
                m += "[" + ds->FieldByName("DenElement")->AsString() + "=" + valori + "]";
        }
        else if (Pos("N", UpperCase(valori)) > 0)
            m += Pos("N)", valori) > 0 ? "[DelEnd" + Copy(valori, 3) + "]" : String("[CopyEnd]");
        else
            m += "[CopyPos" + valori + "]";
    }
    if (!pos.isEmpty() && ds->BookmarkValid(pos))
        ds->GotoBookmark(pos);
    Masca = m;
    if (mMasca)
        mMasca->SetText(m);
    fCompun = false;
}

// Puts the element of the slot into the current row, or into a new first row. The fill is reset to
// the default, while the length and values already in the row stay. The guard holds back
// composing, so callers run CompuneMasca afterwards.
void TFrmMascaSerie::AlegeElement(int Slot)
{
    TMemTable *ds = GetDS();
    const TMasca &m = Masti[TipValid(Tip)][Slot];
    if (String(m.Simbol) == "?")
        return;
    FaraCompunere g(fCompun);
    if (ds->State() != dsEdit && ds->State() != dsInsert)
    {
        if (ds->IsEmpty())
        {
            ds->Append();
            ds->FieldByName("Ind")->SetAsFloat(1);
        }
        else
            ds->Edit();
    }
    ds->FieldByName("Element")->SetAsString(m.Simbol);
    ds->FieldByName("DenElement")->SetAsString(m.Nume);
    ds->FieldByName("Fill")->SetAsString(m.Fill);
    ds->Post();
    // The symbol has changed on the same row, so the editable columns must be set again.
    DSMascaRecordChanged();
}

// Returns the message of the first problem met, or an empty string. The cursor stays on the faulty
// row, where the user can correct it.
String TFrmMascaSerie::VerificaOK(bool RefuzaIndexEronat)
{
    CompuneMasca();
    if (Length(Masca) > LungimeMaximaMasca)
    {
        const String msg = "Masca prea lunga. Lungime maxima = " + IntToStr(LungimeMaximaMasca);
        Eroare(msg, "Atentie!");
        return msg;
    }
    TMemTable *ds = GetDS();
    FaraCompunere g(fCompun);
    // Rows are visited from the last to the first, so deleting one does not shift those still to
    // be checked.
    for (int r = ds->RecordCount(); r >= 1; --r)
    {
        ds->SetRecNo(r);
        const String element = ds->FieldByName("Element")->AsString();
        if (element.isEmpty())
        {
            ds->Delete();
            continue;
        }
        const String valori = ds->FieldByName("Valori")->AsString();
        String msg;
        if (ds->FieldByName("Lungime")->IsNull() || ds->FieldByName("Lungime")->AsInteger() == 0)
            msg = "Introdu lungime element";
        else if (ds->FieldByName("Fill")->AsString().isEmpty())
            msg = "Introdu caracter umplere";
        else if (element == "K" && ds->FieldByName("DenElement")->AsString().isEmpty())
            msg = "Introdu denumire element";
        else if (element == "K" && valori.isEmpty())
            msg = "Introdu valori";
        else if (element == "P" && valori.isEmpty())
            msg = "Introdu prefix";
        else if (element == "SER" && valori.isEmpty())
            msg = "Introdu valori = N sau index inceput copiere.";
        if (!msg.isEmpty())
        {
            Eroare(msg);
            return msg;
        }
        if (element == "SER")
        {
            const String up = UpperCase(valori);
            const int n = Pos("N)", up);
            // After "N)" a whole number is required; otherwise an N anywhere or a plain number
            // will do. "N)3", "N" and "5" pass, "N)x" and "abc" do not.
            const bool bun = n > 0 ? EsteNumar(Copy(valori, n + 2)) : Pos("N", up) > 0 || EsteNumar(valori);
            if (!bun)
            {
                const String msg = "Index inceput copiere eronat";
                Eroare(msg, "Atentie!");
                // Without RefuzaIndexEronat the user sees the message but the check goes on, and
                // this problem alone does not refuse the mask.
                if (RefuzaIndexEronat)
                    return msg;
            }
        }
    }
    return String();
}

String GetMascaSerie(const String &aMasca, int aTip)
{
    auto *f = new TFrmMascaSerie(nullptr);
    // Both are set before ShowModal because DoShow reads them.
    f->Tip = aTip;
    f->Masca = aMasca;
    const bool ok = f->ShowModal() == mrOk;
    // Cancel gives back the mask that was passed in. The text is copied out before the form is
    // deleted.
    const String m = ok ? f->Masca : aMasca;
    delete f;
    return m;
}

// Takes the number that follows Root: "AB00042" with Root "AB", len 5 and fill "0" gives "00042",
// then "42", then 42. Root counts by its length alone, so the caller checks that the serial starts
// with it. 0 means no number: nothing after the root, just fill characters, or other text.
int64_t MascaNumarSerie(const String &Serie, const String &Root, int len, const String &car)
{
    if (Length(Serie) <= Length(Root))
        return 0;
    String s = Copy(Copy(Serie, Length(Root) + 1), 1, len);
    if (!car.isEmpty())
        while (!s.isEmpty() && s[0] == car[0])
            s.remove(0, 1);
    int64_t v = 0;
    if (s.isEmpty() || !TryStrToInt64(s, v))
        return 0;
    return v;
}

int64_t GetMascaNextSerie(TDataSet *NirSer, const String &Root, int len, const String &car)
{
    int64_t maxim = 0;
    if (NirSer && NirSer->Active())
    {
        // The rows are read through a clone, so the cursor of the caller's dataset does not move.
        TMemTable clona(nullptr);
        clona.CloneCursor(*NirSer);
        for (clona.First(); !clona.Eof(); clona.Next())
        {
            String serie;
            try
            {
                serie = clona.FieldByName("Serie")->AsString();
            }
            catch (const Exception &)
            {
                // A row whose serial cannot be read is skipped and does not end the search.
                continue;
            }
            if (serie.isEmpty() || (!Root.isEmpty() && !StartsStr(Root, serie)))
                continue;
            const int64_t n = MascaNumarSerie(serie, Root, len, car);
            // A serial with this root but no usable number ends the search with 0, so callers must
            // treat 0 as no next number.
            if (n == 0)
                return 0;
            maxim = std::max(maxim, n);
        }
    }
    // Serials in the dataset take precedence: "AB00007" and "AB00041" give 42 and the database is
    // not asked.
    if (maxim > 0)
        return maxim + 1;
    const Variant r = CallFunc("PKG_SERII.GetMascaLastSerie", {String(Root + "%")});
    const String ultima = r.IsNull() || r.IsEmpty() ? String() : r.AsString();
    // When no last serial is found the text is empty, its number is 0 and the result is 1.
    return MascaNumarSerie(ultima, Root, len, car) + 1;
}

int64_t GetMascaNextSerieUnica(int len, const String &car)
{
    // A sequence that gives no value throws here rather than counting as 0: a 0 would restart the
    // sequence or give the same number every time.
    int64_t v = GetNextSeqVal("SEQ_SERIE_UNICA");
    int64_t i = 0;
    TKConst *k = NVLKConst(nullptr);
    // A missing or unreadable initial value counts as 0, whose single digit never makes the
    // sequence jump.
    if (!k || !TryStrToInt64(Trim(k->AsString("ValIniSerieUnica")), i))
        i = 0;
    // The number of digits is compared, not the value: 57 against an initial 100000 has 2 digits
    // to 6, so the sequence is set from the initial value and read again. 200000 would stay.
    if (Length(IntToStr(v)) < Length(IntToStr(i)))
    {
        CallProc("PKG_SERII.SET_SEQ_SERIE_UNICA", {i});
        v = GetNextSeqVal("SEQ_SERIE_UNICA");
    }
    const String text = IntToStr(v);
    // Keeping only the leading digits of a longer value would repeat numbers already given.
    if (len > 0 && Length(text) > len)
        throw Exception(Format("Secventa seriilor unice (%s) nu mai incape in %s cifre", {text, IntToStr(len)}));
    String s = text;
    if (!car.isEmpty())
        while (!s.isEmpty() && s[0] == car[0])
            s.remove(0, 1);
    int64_t r = 0;
    // A value made up of fill characters alone leaves nothing to convert and gives 1.
    if (s.isEmpty())
        return 1;
    return TryStrToInt64(s, r) ? r : 0;
}

// Goes from the object to its article and from there to the article's mask. The result is empty
// when the object is not found or its article has no mask.
String GetMascaByObj(int64_t CodObiect)
{
    TKConst *k = NVLKConst(nullptr);
    if (!k || !k->SetRecordNartObj(CodObiect))
        return String();
    const int64_t art = k->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT m.MASCA FROM <OWNER>.NART a JOIN <OWNER>.MASCASERART m ON m.CODMASCA = a.CODMASCA "
                 "WHERE a.CODARTICOL = :art");
    q.ParamByName("art").SetAsLargeInt(art);
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

// Searches by object and text together, so the same serial under another object does not match. 0
// means an empty serial or none found; a database error reaches the caller.
int64_t CodSerieOfObject(int64_t CodObiect, const String &Serie)
{
    if (Serie.isEmpty())
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT CODSERIE FROM <OWNER>.NSERII WHERE CODOBIECT = :obj AND SERIE = :serie");
    q.ParamByName("obj").SetAsLargeInt(CodObiect);
    q.ParamByName("serie").SetAsString(Serie);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
}
