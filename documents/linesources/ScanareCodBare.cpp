// The barcode scanning window: its modes, the label formats, the take-over and the terminal export.
#include "documents/linesources/ScanareCodBare.h"

#include "nomenclatures/CRelatieUM.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <map>
#include <vector>

// Turns scanned barcodes into lines of an in-memory table, Man, and hands them to a document, to
// production reporting or to a terminal export file. Enter in the code field leads through
// DoSelectArticol to one of three paths: ordinary articles, inventory and stock take-over, or
// production order labels. Quantities still to be covered live in ManRest, which ManRestClone
// updates through a cursor of its own. The mode flags choose the path and the visible fields, so
// they have to be set before the window is shown. BPrelClick then delivers the gathered lines and
// closes the window.
TEScanCodBare *EScanCodBare = nullptr;

namespace
{
const char *const kCautare[] = {"CodExtern_NrLansare_Pag", "CodCmdProdMat_Pag", "CodCmdProdMan"};

int64_t Konst(const char *Simbol)
{
    // Without a loaded constants object the answer is 0, so a mode tested with == 1 counts as
    // switched off.
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

void Mesaj(const String &Text, TMsgDlgType Tip = mtError)
{
    MultiLangMsgDlg(Text, String(), Tip, taCenter, {mbOK}, mbOK, 0);
}

// A number as the working tables and exchange files take it: five decimals at most, a decimal point.
String Numar5(double V)
{
    // 2.3456789 gives "2.34568" and 3 gives "3". The comma is replaced because FormatFloat follows
    // the regional decimal separator, while SQL text needs a point.
    return StringReplace(FormatFloat("0.#####", QlvRound(V, 5)), ",", ".", {rfReplaceAll});
}

// Columns are created in the order listed, and that order matters: the copy into ManSec and the
// terminal export address columns of Man by position.
std::unique_ptr<TMemTable> Tabel(const std::vector<std::pair<const char *, std::pair<TFieldType, int>>> &Campuri)
{
    auto t = std::make_unique<TMemTable>();
    for (const auto &c : Campuri)
        t->FieldDefs().Add(c.first, c.second.first, c.second.second);
    t->CreateDataSet();
    return t;
}

TEdit *Camp(TEScanCodBare *F, const char *Nume, int L, int T)
{
    auto *e = new TEdit(F);
    e->SetName(Nume);
    e->SetParent(F);
    e->SetBounds(L, T, 160, 22);
    e->SetText(String());
    return e;
}

TLabel *Eticheta(TEScanCodBare *F, const char *Nume, const char *Text, int L, int T)
{
    auto *l = new TLabel(F);
    l->SetName(Nume);
    l->SetParent(F);
    l->SetCaption(Text);
    l->SetBounds(L, T, 120, 18);
    return l;
}

int64_t Int(TDataSet *D, const char *Camp)
{
    TField *f = D->FindField(Camp);
    // A missing column and a null both read as 0, which lets one helper serve queries that return
    // different column sets.
    return !f || f->IsNull() ? 0 : f->AsLargeInt();
}

double Dbl(TDataSet *D, const char *Camp)
{
    TField *f = D->FindField(Camp);
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

// The focus goes back to the field however the handler ends.
struct FocusLa
{
    // A handler may point this at another field before it returns, and the focus then goes there
    // instead.
    TEdit *e;
    ~FocusLa()
    {
        if (e->CanFocus())
            e->SetFocus();
    }
};
} // namespace

TEScanCodBare::TEScanCodBare(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EScanCodBare");
    CreateTitleBar();
    SetCaption("Adaugare articole prin scanare coduri de bare");
    SetClientSize(760, 480);
    Eticheta(this, "lCodBare", "Cod de bare", 8, 8);
    ECodBare = Camp(this, "ECodBare", 8, 26);
    Eticheta(this, "lCant", "Cantitate", 176, 8);
    ECant = Camp(this, "ECant", 176, 26);
    ECant->SetText("1");
    lbSerie = Eticheta(this, "lbSerie", "Serie", 344, 8);
    edSerie = Camp(this, "edSerie", 344, 26);
    lbTG = Eticheta(this, "lbTG", "TG", 512, 8);
    edTG = Camp(this, "edTG", 512, 26);
    Eticheta(this, "lUltimulCod", "Ultimul cod", 8, 56);
    PLastCod = Eticheta(this, "PLastCod", "", 100, 56);
    Eticheta(this, "lCautare", "Cautare dupa", 8, 80);
    CampCautare = new TComboBox(this);
    CampCautare->SetName("CampCautare");
    CampCautare->SetParent(this);
    CampCautare->SetBounds(100, 78, 200, 22);
    CampCautare->Items()->Add(" Cod extern");
    CampCautare->Items()->Add(" Cod Intern");
    CampCautare->SetItemIndex(0);
    // The scrap box makes sense for the two label formats that carry a page, so its visibility
    // follows the chosen search kind; DoShow applies the same test when the window opens.
    CampCautare->OnChange = [this](TObject *)
    { chkRebut->SetVisible(TextCautare() == "CodCmdProdMat_Pag" || TextCautare() == "CodExtern_NrLansare_Pag"); };
    CCantaribil = new TCheckBox(this);
    CCantaribil->SetName("CCantaribil");
    CCantaribil->SetParent(this);
    CCantaribil->SetCaption("Provine de la cantar");
    CCantaribil->SetBounds(310, 80, 160, 20);
    chkRebut = new TCheckBox(this);
    chkRebut->SetName("chkRebut");
    chkRebut->SetParent(this);
    chkRebut->SetCaption("Rebut");
    chkRebut->SetBounds(480, 80, 80, 20);
    lbPachet = Eticheta(this, "lbPachet", "Pachet (nr.)", 570, 56);
    EPachet = Camp(this, "EPachet", 570, 78);
    EPachet->SetText("1");
    // Enter is consumed by zeroing the key, so the edit control does not process it as well, and
    // the handler runs in its place. Scanners commonly send Enter after the code, which makes one
    // scan behave like typing and confirming.
    auto enter = [](TEdit *e, std::function<void()> f)
    {
        e->OnKeyPress = [f](TObject *, char16_t &Key)
        {
            if (Key == u'\r')
            {
                Key = 0;
                f();
            }
        };
    };
    enter(ECodBare, [this] { ECodBareEnter(); });
    enter(edSerie, [this] { edSerieEnter(); });
    enter(edTG, [this] { edTGEnter(); });
    // The tables and data sources are created before the grids, so DS and DsRest already exist
    // when CreeazaGrile runs.
    QlvTitleFormCreate();
    CreeazaGrile();
}

TEScanCodBare::~TEScanCodBare()
{
    // The global pointer is cleared just when it refers to this window, so destroying one instance
    // does not lose track of another.
    if (EScanCodBare == this)
        EScanCodBare = nullptr;
}

void TEScanCodBare::QlvTitleFormCreate()
{
    LiniiSeparate = Konst("ArtPeLiniiSeparate") == 1;
    const auto I = std::pair{ftInteger, 0};
    const auto B = std::pair{ftFMTBcd, 0};
    // Positions count here: CodObiect is 0, Cant is 4 and Pret is 15, the numbers
    // SalvareSABLONClick gives to the export. The first 20 columns, up to Serie, are also the
    // layout of ManSec. New columns therefore belong at the end.
    Man = Tabel({{"CodObiect", I}, {"Denumire", {ftString, 100}}, {"DenUM", {ftString, 30}},
                 {"CodBare", {ftString, 40}}, {"Cant", B}, {"NrCmd", I}, {"NrLans", I}, {"CodComanda1", I},
                 {"CodFormatie", I}, {"Schimb", I}, {"Termen", {ftString, 10}}, {"Paritate", B}, {"UMSec", I},
                 {"CodExtern", {ftString, 80}}, {"CodIntern", {ftString, 80}}, {"Pret", B}, {"Pagina", I},
                 {"CodCmdProdMat", I}, {"Rebut", I}, {"Serie", {ftString, 75}}, {"TG", {ftString, 10}},
                 {"Preluat", B}, {"CodLivr1", I}, {"Pachet", I}});
    ManSec = std::make_unique<TMemTable>();
    // ManSec takes its first 20 definitions from Man, so a column has the same position in both
    // tables and PreluareRaportare can copy a row by index.
    for (int i = 0; i < 20; ++i)
    {
        const TFieldDef &d = Man->FieldDefs()[i];
        ManSec->FieldDefs().Add(d.Name, d.DataType, d.Size);
    }
    ManSec->CreateDataSet();
    DS = new TDataSource(this);
    DS->SetDataSet(Man.get());
    // The search column used last by this user is restored; a stored value other than 0 or 1
    // leaves the external code selected.
    const String v = Trim(ReadDefaultValue(g_sUser(), "SCANARE_COLOANA", "Defaults.Ini"));
    if (v == "0" || v == "1")
        CampCautare->SetItemIndex(StrToInt(v));
    ManRest = Tabel({{"CodObiect", I}, {"Denumire", {ftString, 100}}, {"DenUM", {ftString, 30}},
                     {"CodBare", {ftString, 40}}, {"Rest", B}, {"CodLivr1", I}, {"IndexLocal", I}});
    ManRest->IndexDefs().Add("Denumire", "Denumire");
    ManRest->IndexDefs().Add("CodObiect", "CodObiect");
    ManRest->IndexDefs().Add("Colet", "IndexLocal;CodLivr1");
    ManRest->SetIndexName("Denumire");
    // Lines fully covered drop out of the visible list as soon as their Rest reaches 0.
    ManRest->SetFilter("Rest > 0");
    ManRest->SetFiltered(true);
    ManRestClone = std::make_unique<TMemTable>();
    // The clone shares its rows with ManRest but has its own cursor, index and filter. Quantities
    // can thus be updated without moving the row the user sees or disturbing the order by name.
    ManRestClone->CloneCursor(*ManRest);
    // The index definitions may have come over with the clone, so a name is added just when it is
    // absent.
    if (ManRestClone->IndexDefs().IndexOf("CodObiect") < 0)
        ManRestClone->IndexDefs().Add("CodObiect", "CodObiect");
    if (ManRestClone->IndexDefs().IndexOf("Colet") < 0)
        ManRestClone->IndexDefs().Add("Colet", "IndexLocal;CodLivr1");
    ManRestClone->SetIndexName("CodObiect");
    DsRest = new TDataSource(this);
    DsRest->SetDataSet(ManRest.get());
    OnClose = [this](TObject *, TCloseAction &)
    { WriteDefaultValue(g_sUser(), "SCANARE_COLOANA", IntToStr(CampCautare->ItemIndex()), "Defaults.Ini"); };
}

// The flags are read here, not in the constructor, so a caller has to set them between creating
// and showing the window.
void TEScanCodBare::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (FromRaportare)
    {
        // In reporting mode the two ordinary search kinds give way to the single label format
        // chosen by TipScanareGenNP: 1 picks the first entry of kCautare, 3 the last. With another
        // value the list stays empty and TextCautare answers an empty string.
        CampCautare->Items()->Clear();
        const int64_t tip = Konst("TipScanareGenNP");
        if (tip >= 1 && tip <= 3)
            CampCautare->Items()->Add(kCautare[tip - 1]);
        CampCautare->SetItemIndex(0);
    }
    if (ScanPrelDinStoc)
        SetCaption("Preluare automata din stoc prin scanare coduri de bare");
    lbPachet->SetVisible(Coletarie);
    EPachet->SetVisible(Coletarie);
    if (Coletarie)
        EPachet->SetText(IntToStr(NrPachet));
    SCanUdiDiPi = Konst("ScanUdiDiPi") == 1;
    chkRebut->SetVisible(TextCautare() == "CodCmdProdMat_Pag" || TextCautare() == "CodExtern_NrLansare_Pag");
    ECant->SetVisible(!FromNomArt);
    AfisareGrile();
    if (ECodBare->CanFocus())
        ECodBare->SetFocus();
    ResetSerTG();
}

String TEScanCodBare::TextCautare() const
{
    const int i = CampCautare->ItemIndex();
    // Trim removes the leading space the ordinary entries are added with. An index outside the
    // list gives an empty string instead of an access out of range.
    return i >= 0 && i < CampCautare->Items()->Count() ? Trim(CampCautare->Items()->Strings(i)) : String();
}

// Series and TG are asked for per article, so both fields are emptied and hidden until
// ECodBareEnter finds an article that needs them. Their visibility is also state: the Enter
// handlers read it to know what has been asked.
void TEScanCodBare::ResetSerTG()
{
    for (TEdit *e : {edSerie, edTG})
    {
        e->SetText(String());
        e->SetVisible(false);
    }
    lbSerie->SetVisible(false);
    lbTG->SetVisible(false);
}

void TEScanCodBare::BDelArtClick()
{
    FocusLa focus{ECodBare};
    if (Man->IsEmpty())
        return;
    // When packing, deleting a line gives its quantity back to the delivery row it came from: with
    // Rest 0 and a line of 4, Rest returns to 4. The search uses ManRestClone because ManRest
    // hides rows whose Rest is 0. It has to happen before the deletion, while Man still stands on
    // the line.
    if (Coletarie)
        for (ManRestClone->First(); !ManRestClone->Eof(); ManRestClone->Next())
            if (Int(ManRestClone.get(), "CodLivr1") == Int(Man.get(), "CodLivr1"))
            {
                ManRestClone->Edit();
                ManRestClone->FieldByName("Rest")->SetAsFloat(Dbl(ManRestClone.get(), "Rest") + Dbl(Man.get(), "Cant"));
                ManRestClone->Post();
                break;
            }
    Man->Delete();
}

// ---- scale labels

bool TEScanCodBare::ArticolCantaribil(const String &aCodBare) const
{
    // A weighed label is recognised just when the user has ticked the scale box and searches by
    // external code, outside reporting mode. The code must then be 13 digits long and begin with
    // 2; otherwise it is looked up as an ordinary code.
    return CampCautare->ItemIndex() == 0 && !FromRaportare && CCantaribil->Checked() && Length(aCodBare) == 13 &&
           IsNumeric(aCodBare) && Copy(aCodBare, 1, 1) == "2";
}

String TEScanCodBare::CodDeBare(const String &aCodBare, bool Cantaribil)
{
    // For a weighed label the first seven characters identify the article and the rest is replaced
    // by zeros: 2000017012505 is looked up as 2000017000000. Labels with different weights
    // therefore find the same article.
    return Cantaribil ? Copy(aCodBare, 1, 7) + "000000" : Trim(aCodBare);
}

String TEScanCodBare::CodDeBare(const String &aCodBare) const
{
    return CodDeBare(aCodBare, ArticolCantaribil(aCodBare));
}

double TEScanCodBare::ExtractCant(const String &aCodBare)
{
    // Characters 8 to 12 hold the quantity with three implied decimals: in 2000017012505 they are
    // 01250, which gives 1.25. The thirteenth character is left out. Text that does not convert
    // gives 0.
    double v = 0;
    if (!TryStrToFloat(Copy(aCodBare, 8, 5), v))
        return 0;
    return v / 1000;
}

double TEScanCodBare::CantTastata() const
{
    // Both a point and the regional separator are accepted, since the point is replaced before
    // conversion. Text that is not a number raises an exception here, unlike in CaleaInventar,
    // which reports it and stops.
    return StrToFloat(StringReplace(Trim(ECant->Text()), ".", String(FormatSettings().DecimalSeparator),
                                    {rfReplaceAll}));
}

// ---- Enter in the code field

void TEScanCodBare::ECodBareEnter()
{
    String text = ECodBare->Text();
    if (SCanUdiDiPi)
        text = PrelucrareCodHIBC(text);
    if (!FromInventar && !ScanPrelDinStoc)
        PLastCod->SetCaption(text);
    text = Trim(text);
    ECodBare->SetText(text);
    // A labour label is a bare number that is later converted with StrToInt64, so text that is not
    // a number is turned away before the conversion could raise an exception.
    if (FromRaportare && TextCautare() == "CodCmdProdMan")
    {
        int64_t n = 0;
        if (!TryStrToInt64(text, n))
        {
            Mesaj("Cod invalid !");
            return;
        }
    }
    if (Trim(ECant->Text()).isEmpty())
        ECant->SetText("1");
    FocusLa focus{ECodBare};
    if (FromInventar || ScanPrelDinStoc)
    {
        // The quantity is proposed from the outstanding list: a scanned code whose row still has
        // Rest 7 puts 7 in the quantity field. Rows already covered are filtered out of ManRest
        // and cannot match.
        if (ScanPrelDinStoc)
            for (ManRest->First(); !ManRest->Eof(); ManRest->Next())
                if (ManRest->FieldByName("CodBare")->AsString() == text)
                {
                    ECant->SetText(ManRest->FieldByName("Rest")->AsString());
                    break;
                }
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // This query just decides which extra fields to show; the article itself is looked up
        // again by InterogareArticol. It takes the code as external or internal, whichever column
        // is chosen in the list, and also searches the packaging codes in NARTAMB.
        q.SetSQLText("SELECT A.TIPSERIE, A.ARETG FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = "
                     "O.CODARTICOL WHERE UPPER(TRIM(O.CODEXTERN)) = UPPER(:c) OR UPPER(TRIM(O.CODINTERN)) = UPPER(:c) "
                     "UNION ALL SELECT A.TIPSERIE, A.ARETG FROM <OWNER>.NARTAMB AM JOIN <OWNER>.NARTOBJ O ON "
                     "O.CODOBIECT = AM.CODOBIECT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL JOIN "
                     "<OWNER>.NUM1 U ON U.CODUM1 = AM.UMSEC WHERE UPPER(TRIM(AM.CODEXTERN)) = UPPER(:c) OR "
                     "UPPER(TRIM(AM.CODINTERN)) = UPPER(:c)");
        q.ParamByName("c").SetAsString(text);
        q.Open();
        if (!q.Eof())
        {
            // TG is not asked for when taking over from stock, even for an article that has one.
            const bool serie = Int(&q, "TIPSERIE") > 0, tg = !ScanPrelDinStoc && Int(&q, "ARETG") > 0;
            edSerie->SetVisible(serie);
            lbSerie->SetVisible(serie);
            edTG->SetVisible(tg);
            lbTG->SetVisible(tg);
        }
        else if (!FromInventar)
            Mesaj("Cod de bare inexistent in baza de date");
        if (edSerie->Visible())
        {
            // The code and quantity stay in their fields because the next Enter handler still
            // reads them. The guard is redirected so that the focus lands on the series instead of
            // returning to the code.
            focus.e = edSerie;
            return;
        }
        if (edTG->Visible())
        {
            focus.e = edTG;
            return;
        }
        PLastCod->SetCaption(text);
        DoSelectArticol(false, false);
        ECant->SetText("1");
        ECodBare->SetText(String());
        return;
    }
    DoSelectArticol(false, false);
    ECant->SetText("1");
    ECodBare->SetText(String());
}

void TEScanCodBare::edSerieEnter()
{
    // When TG is also needed, the line is not made yet: edTGEnter does it with both values, so
    // making it here would count the scan twice.
    if (edTG->Visible())
        return;
    DoSelectArticol(edSerie->Visible(), false);
    PLastCod->SetCaption(ECodBare->Text());
    // After a series that ArticolValid refused, the barcode is kept and just the series is
    // emptied, so another series can be scanned for the same article.
    if (ScanPrelDinStoc && !ArtScanatGasit && edSerie->Visible())
    {
        edSerie->SetText(String());
        return;
    }
    ECodBare->SetText(String());
    ResetSerTG();
}

void TEScanCodBare::edTGEnter()
{
    if (!(FromInventar || ScanPrelDinStoc) || Trim(edTG->Text()).isEmpty())
        return;
    try
    {
        // The date is parsed just to validate it, with a fixed day.month.year pattern that does
        // not depend on regional settings. The parsed value is discarded; the line stores the text
        // as typed, which is also what ArticolDejaSelectat compares.
        TFormatSettings fs = FormatSettings();
        fs.DateSeparator = '.';
        fs.ShortDateFormat = "dd.mm.yyyy";
        StrToDate(Trim(edTG->Text()), fs);
        DoSelectArticol(edSerie->Visible(), edTG->Visible());
        ECant->SetText("1");
        PLastCod->SetCaption(ECodBare->Text());
        ECodBare->SetText(String());
        ResetSerTG();
    }
    catch (const Exception &)
    {
        Mesaj("TG invalid !");
    }
}

// ---- the article query

std::unique_ptr<TQlvDBSQLTable> TEScanCodBare::InterogareArticol(const String &Cod, bool Cantaribil, bool Inventar)
{
    // The column name is one of two constants picked by the list, while the scanned text goes in
    // as a bound parameter, so quotes in a code cannot change the statement.
    const bool extern_ = CampCautare->ItemIndex() == 0;
    const String col = extern_ ? "CODEXTERN" : "CODINTERN";
    // For weighed labels the first two branches are narrowed to articles whose unit has TIPUM 1.
    // The packaging branch does not get this condition.
    const String cantar = Cantaribil ? " AND COALESCE(U.TIPUM, 0) = 1" : "";
    const String a = "SELECT O.CODOBIECT, O.DENUMIRE, N1.CODUM1, N1.DEN_UM1, N1.PARITATE FROM <OWNER>.NARTOBJ O "
                     "JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM "
                     "JOIN <OWNER>.NUM1 N1 ON N1.CODUM = U.CODUM AND COALESCE(N1.SECUNDARA, 0) = 0 "
                     "WHERE UPPER(TRIM(O." + col + ")) = UPPER(:c)" + cantar;
    const String b = "SELECT O.CODOBIECT, O.DENUMIRE, N1.CODUM1, N1.DEN_UM1, N1.PARITATE FROM <OWNER>." +
                     String(extern_ ? "CODEXTALT" : "CODINTALT") +
                     " X JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = X.CODOBIECT JOIN <OWNER>.NART A ON A.CODARTICOL = "
                     "O.CODARTICOL JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM JOIN <OWNER>.NUM1 N1 ON N1.CODUM = "
                     "U.CODUM AND COALESCE(N1.SECUNDARA, 0) = 0 WHERE UPPER(TRIM(X." + col + ")) = UPPER(:c)" + cantar;
    // A packaging code answers with the packaging's own unit and parity, while the other two
    // branches return the article's main unit, where SECUNDARA is 0 or null. Scanning a box and
    // scanning a piece can thus give lines in different units.
    const String c = "SELECT O.CODOBIECT, O.DENUMIRE, N1.CODUM1, N1.DEN_UM1, N1.PARITATE FROM <OWNER>.NARTAMB AM "
                     "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = AM.CODOBIECT JOIN <OWNER>.NUM1 N1 ON N1.CODUM1 = "
                     "AM.UMSEC WHERE UPPER(TRIM(AM." + col + ")) = UPPER(:c)";
    // Ordinary scanning searches own, alternative and packaging codes; stock take-over leaves the
    // alternative codes out, and inventory includes them. UNION ALL keeps duplicates, which does
    // no harm because both callers read just the current first row.
    String sql = !Inventar ? a + " UNION ALL " + b + " UNION ALL " + c
                           : a + " UNION ALL " + c + (FromInventar ? " UNION ALL " + b : String());
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(sql);
    q->ParamByName("c").SetAsString(Cod);
    q->Open();
    return q;
}

// On a match Man is left on the line found and in edit state, ready for AdaugaLinie's caller to
// add to the quantity. When articles go on separate lines nothing matches, so a repeated scan
// makes a new line.
bool TEScanCodBare::ArticolDejaSelectat(TDataSet *Q, bool Inventar, bool CuSerie, bool CuTG)
{
    if (LiniiSeparate)
        return false;
    // The unit is part of the match, so a box and a piece of the same article stay on separate
    // lines and their quantities are not summed.
    const int64_t obj = Int(Q, "CODOBIECT"), um = Int(Q, "CODUM1");
    for (Man->First(); !Man->Eof(); Man->Next())
    {
        if (Int(Man.get(), "CodObiect") != obj || Int(Man.get(), "UMSec") != um)
            continue;
        // Series and TG separate lines just when they were asked for, so two series of one article
        // are counted apart.
        if (Inventar && CuSerie && Man->FieldByName("Serie")->AsString() != edSerie->Text())
            continue;
        if (Inventar && CuTG && Man->FieldByName("Termen")->AsString() != edTG->Text())
            continue;
        Man->Edit();
        return true;
    }
    return false;
}

// Man ends in edit state on a known line or in insert state on a new one with quantity 0. The
// caller has to add the quantity and Post: an existing 2 plus a scanned 3 gives 5, and a new line
// gives 3 by the same sum.
void TEScanCodBare::AdaugaLinie(TDataSet *Q, bool Inventar, bool CuSerie, bool CuTG)
{
    if (ArticolDejaSelectat(Q, Inventar, CuSerie, CuTG))
        return;
    Man->Append();
    Man->FieldByName("CodObiect")->SetAsLargeInt(Int(Q, "CODOBIECT"));
    Man->FieldByName("Denumire")->SetAsString(Q->FieldByName("DENUMIRE")->AsString());
    // The code is stored in its reduced form, so a weighed label appears on the line without its
    // weight.
    Man->FieldByName("CodBare")->SetAsString(CodDeBare(ECodBare->Text()));
    Man->FieldByName("DenUM")->SetAsString(Q->FieldByName("DEN_UM1")->AsString());
    Man->FieldByName("UMSec")->SetAsLargeInt(Int(Q, "CODUM1"));
    Man->FieldByName("Paritate")->SetAsFloat(Dbl(Q, "PARITATE"));
    Man->FieldByName("Cant")->SetAsFloat(0);
    if (Inventar && CuSerie)
        Man->FieldByName("Serie")->SetAsString(edSerie->Text());
    if (Inventar && CuTG)
        Man->FieldByName("Termen")->SetAsString(edTG->Text());
}

// Label formats are tested first, because reporting mode replaces the search list and its texts
// are column names rather than article searches.
void TEScanCodBare::DoSelectArticol(bool CuSerie, bool CuTG)
{
    const String t = TextCautare();
    if (t == "CodExtern_NrLansare_Pag" || t == "CodCmdProdMat_Pag" || t == "CodCmdProdMan")
    {
        BagaComenziInterne();
        // The scrap mark holds for one scan: it is cleared after the label is handled, so the next
        // label counts as good unless the box is ticked again.
        if (chkRebut->Visible())
            chkRebut->SetChecked(false);
        return;
    }
    const String text = Trim(ECodBare->Text());
    if (FromInventar || ScanPrelDinStoc)
        CaleaInventar(text, CuSerie, CuTG);
    else
        CaleaNormala(text);
}

void TEScanCodBare::CaleaNormala(const String &Text)
{
    const bool cantaribil = ArticolCantaribil(Text);
    auto q = InterogareArticol(CodDeBare(Text), cantaribil, false);
    if (q->Eof())
    {
        if (Coletarie)
            return;
        // An unknown code is still recorded, with CodObiect 0, so the scan is not lost from view.
        // ContinuaPreluarea asks about such lines and DoImportaDate skips them.
        Man->Append();
        Man->FieldByName("CodObiect")->SetAsInteger(0);
        Man->FieldByName("Denumire")->SetAsString("... nedefinit ...");
        Man->FieldByName("CodBare")->SetAsString(CodDeBare(Text));
        Man->FieldByName("Cant")->SetAsFloat(CantTastata());
        Man->Post();
        Mesaj("Atentie !!\r\n\r\nCod bare inexistent in baza de date", mtWarning);
        return;
    }
    if (Coletarie)
    {
        const int64_t obj = Int(q.get(), "CODOBIECT");
        // When packing, a scan draws on one outstanding delivery row of the article. The filter
        // leaves rows with something left to pack, and an article with none ends here without a
        // new line.
        ManRestClone->SetIndexName(String());
        ManRestClone->SetFilter("CodObiect = " + IntToStr(obj) + " and Rest > 0");
        ManRestClone->SetFiltered(true);
        // The filter has to come off on every way out, including a cancelled quantity or an
        // exception; otherwise later searches through the clone would see just this article.
        struct Filtru
        {
            TMemTable *t;
            ~Filtru() { t->SetFiltered(false); }
        } filtru{ManRestClone.get()};
        ManRestClone->First();
        if (ManRestClone->Eof())
            return;
        // The key and remainder are copied before the update, because a Rest of 0 takes the row
        // out of the filter.
        const int64_t livr = Int(ManRestClone.get(), "CodLivr1");
        const double rest = Dbl(ManRestClone.get(), "Rest");
        double cant = rest;
        // The remainder is proposed and is also the upper limit. With 10 outstanding and 4
        // entered, the package line grows by 4 and Rest becomes 6; cancelling changes neither.
        if (!InputFloatValue("Cantitate pentru articolul", q->FieldByName("DENUMIRE")->AsString(), cant, 0, rest))
            return;
        ECant->SetText(StringReplace(FormatFloat("0.#####", cant), ",", ".", {rfReplaceAll}));
        int pachet = 0;
        TryStrToInt(Trim(EPachet->Text()), pachet);
        bool gasit = false;
        for (Man->First(); !Man->Eof() && !gasit; Man->Next())
            gasit = Int(Man.get(), "CodLivr1") == livr && Int(Man.get(), "Pachet") == pachet;
        // Lines are kept per delivery row and package number, so the same article packed in two
        // packages has two lines.
        if (gasit)
        {
            Man->Prior();
            Man->Edit();
        }
        else
        {
            Man->Append();
            Man->FieldByName("CodObiect")->SetAsLargeInt(obj);
            Man->FieldByName("Denumire")->SetAsString(q->FieldByName("DENUMIRE")->AsString());
            Man->FieldByName("CodBare")->SetAsString(CodDeBare(Text));
            Man->FieldByName("DenUM")->SetAsString(q->FieldByName("DEN_UM1")->AsString());
            Man->FieldByName("UMSec")->SetAsLargeInt(Int(q.get(), "CODUM1"));
            Man->FieldByName("Paritate")->SetAsFloat(Dbl(q.get(), "PARITATE"));
            Man->FieldByName("Pachet")->SetAsInteger(pachet);
            Man->FieldByName("CodLivr1")->SetAsLargeInt(livr);
            Man->FieldByName("Cant")->SetAsFloat(0);
        }
        Man->FieldByName("Cant")->SetAsFloat(Dbl(Man.get(), "Cant") + cant);
        Man->Post();
        ManRestClone->Edit();
        ManRestClone->FieldByName("Rest")->SetAsFloat(rest - cant);
        ManRestClone->Post();
        return;
    }
    // A weighed label supplies its own quantity and the quantity field is ignored; other codes use
    // the typed quantity.
    const double cant = cantaribil ? ExtractCant(Text) : CantTastata();
    AdaugaLinie(q.get(), false, false, false);
    Man->FieldByName("Cant")->SetAsFloat(Dbl(Man.get(), "Cant") + cant);
    Man->Post();
}

bool TEScanCodBare::ArticolValid(TDataSet *Q)
{
    // The check applies to stock take-over; in the other modes the article passes and
    // ArtScanatGasit stays untouched.
    if (!ScanPrelDinStoc)
        return true;
    bool ok = true;
    // The handler can refuse the article by clearing ok, and the stock of the series is then not
    // queried.
    if (OnArticolScanat)
        OnArticolScanat(Q, ok);
    if (ok && !Trim(edSerie->Text()).isEmpty())
    {
        TQlvDBSQLTable s(nullptr);
        s.SetConnection(Qlv32_MainSQLConnection);
        // The remainder is summed over the stock positions that hold this series of the article,
        // and COALESCE turns no rows into 0. With 3 in stock a quantity of 5 is refused as not
        // covered; with 0 the message says the series is not in stock.
        s.SetSQLText("SELECT COALESCE(SUM(NSE.REST), 0) FROM <OWNER>.NIRSTOC NS JOIN <OWNER>.NIRSER NSE ON "
                     "NSE.CODNIRSTOC = NS.CODNIRSTOC JOIN <OWNER>.NSERII SER ON SER.CODSERIE = NSE.CODSERIE WHERE "
                     "NS.CODOBIECT = :o AND UPPER(SER.SERIE) = UPPER(:s)");
        s.ParamByName("o").SetAsLargeInt(Int(Q, "CODOBIECT"));
        s.ParamByName("s").SetAsString(Trim(edSerie->Text()));
        s.Open();
        const double stoc = s.Fields()[0]->AsFloat();
        if (CantTastata() > stoc)
        {
            ok = false;
            Mesaj(stoc != 0 ? "Stocul existent pentru lotul scanat nu acopera cantitatea de livrat "
                            : "Nu exista in stoc lotul scanat");
        }
    }
    ArtScanatGasit = ok;
    return ok;
}

void TEScanCodBare::CaleaInventar(const String &Text, bool CuSerie, bool CuTG)
{
    double cant = 0;
    // The conversion is tested instead of left to raise, so bad text gives a message and then
    // takes the same exit as a quantity of 0.
    if (!TryStrToFloat(StringReplace(Trim(ECant->Text()), ".", String(FormatSettings().DecimalSeparator),
                                     {rfReplaceAll}),
                       cant))
    {
        Mesaj("Cantitate invalida !");
        cant = 0;
    }
    if (cant == 0)
        return;
    auto q = InterogareArticol(Text, false, true);
    if (q->Eof())
        return;
    if (!ArticolValid(q.get()))
        return;
    const int64_t obj = Int(q.get(), "CODOBIECT");
    // In production the quantity is spread over the article's outstanding rows. With remainders 3
    // and 5 and a scan of 6, the first row drops to 0, the second to 2, and the line grows by 6.
    if (Productie)
    {
        ManRestClone->SetFilter("CodObiect = " + IntToStr(obj) + " and Rest > 0");
        ManRestClone->SetFiltered(true);
        double suma = 0;
        for (ManRestClone->First(); !ManRestClone->Eof(); ManRestClone->Next())
            suma += Dbl(ManRestClone.get(), "Rest");
        if (suma == 0)
        {
            ManRestClone->SetFiltered(false);
            Mesaj("Nu mai sunt resturi de stins !");
            return;
        }
        // No more than the outstanding total is accepted: a scan of 10 against 8 outstanding is
        // recorded as 8.
        cant = std::min(cant, suma);
        AdaugaLinie(q.get(), true, CuSerie, CuTG);
        Man->FieldByName("Cant")->SetAsFloat(Dbl(Man.get(), "Cant") + cant);
        Man->Post();
        double ramas = cant;
        // The rows are listed first and changed afterwards, because setting Rest to 0 under the
        // filter would remove the row from the very loop that walks it.
        std::vector<std::pair<int64_t, double>> randuri;
        for (ManRestClone->First(); !ManRestClone->Eof(); ManRestClone->Next())
            randuri.push_back({Int(ManRestClone.get(), "IndexLocal"), Dbl(ManRestClone.get(), "Rest")});
        ManRestClone->SetFiltered(false);
        for (const auto &[index, rest] : randuri)
        {
            if (ramas <= 0)
                break;
            // Each listed row is found again by its IndexLocal, now without the filter, so it can
            // be edited wherever it stands.
            for (ManRestClone->First(); !ManRestClone->Eof(); ManRestClone->Next())
                if (Int(ManRestClone.get(), "CodObiect") == obj && Int(ManRestClone.get(), "IndexLocal") == index)
                {
                    ManRestClone->Edit();
                    // The new remainder is worked out before ramas is reduced, since both depend
                    // on the old value: with rest 3 and ramas 6, nou is 0 and ramas becomes 3.
                    const double nou = rest < ramas ? 0 : rest - ramas;
                    ramas = rest < ramas ? ramas - rest : 0;
                    ManRestClone->FieldByName("Rest")->SetAsFloat(nou);
                    ManRestClone->Post();
                    break;
                }
        }
        return;
    }
    AdaugaLinie(q.get(), true, CuSerie, CuTG);
    // An inventory lets the user correct the count in a dialog, and negative values are accepted
    // so an earlier count can be reduced. Cancelling keeps the quantity typed in the field.
    if (FromInventar)
    {
        double v = cant;
        if (InputFloatValue("Stoc", "Cant", v, -9999999, 9999999))
            cant = v;
    }
    Man->FieldByName("Cant")->SetAsFloat(Dbl(Man.get(), "Cant") + cant);
    Man->Post();
    // The typed quantity comes off one row, the first one found for the article, so the
    // outstanding list follows what has been scanned.
    if (ScanPrelDinStoc)
        for (ManRestClone->First(); !ManRestClone->Eof(); ManRestClone->Next())
            if (Int(ManRestClone.get(), "CodObiect") == obj)
            {
                ManRestClone->Edit();
                ManRestClone->FieldByName("Rest")->SetAsFloat(Dbl(ManRestClone.get(), "Rest") - CantTastata());
                ManRestClone->Post();
                break;
            }
}

// ---- production labels

void TEScanCodBare::BagaComenziInterne()
{
    const String cod = Trim(ECodBare->Text());
    if (cod.isEmpty())
        return;
    const String format = TextCautare();
    const int64_t tip = Konst("TipScanareGenNP");
    std::vector<String> bucati;
    if (format != "CodCmdProdMan")
    {
        // Underscores added at both ends let the loop cut every piece the same way, and empty
        // pieces are dropped. "AB12_45_3" yields AB12, 45 and 3: external code, launch number and
        // page. "4501_2" yields the material key and page.
        String rest = "_" + cod + "_";
        int p;
        while ((p = Pos("_", rest)) > 0)
        {
            const String b = Copy(rest, 1, p - 1);
            if (!b.isEmpty())
                bucati.push_back(b);
            rest = Copy(rest, p + 1, Length(rest));
        }
        int64_t n = 0;
        // The piece count has to match exactly, so an external code that itself contains an
        // underscore is refused as wrong.
        const size_t asteptat = tip == 1 ? 3 : 2;
        bool ok = bucati.size() == asteptat;
        // With three pieces the first is a text code and is not checked; the others must be whole
        // numbers, since they are converted with StrToInt64 below.
        for (size_t i = asteptat == 3 ? 1 : 0; ok && i < bucati.size(); ++i)
            ok = TryStrToInt64(bucati[i], n);
        if (!ok)
        {
            Mesaj("Cod eronat !");
            return;
        }
    }
    // Outer joins keep an order that has not been launched in the result; its launch number then
    // reads as 0.
    const String lans = " LEFT JOIN <OWNER>.LANSARE1 L1 ON L1.CODCMD1 = C1.CODCOMANDA1 LEFT JOIN <OWNER>.LANSARE0 L0 "
                        "ON L0.CODLANSARE0 = L1.CODLANSARE0 LEFT JOIN <OWNER>.LANSARE L ON L.CODLANSARE = L0.CODLANSARE";
    const String comune = "C.NRDOC AS NRCMD, L.NRDOC AS NRLANS, C1.CODCOMANDA1, TO_CHAR(C1.TERMEN, 'DD.MM.YYYY') AS TERMEN, C.CODFORMATIE, C.SCHIMB";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    int64_t pagina = 0;
    if (format == "CodCmdProdMat_Pag")
    {
        q.SetSQLText("SELECT MAT.CODCMDPRODMAT, C1.CODOBIECT, O.DENUMIRE, N1.CODUM1, N1.DEN_UM1, " + comune +
                     ", N1.PARITATE, O.CODINTERN, O.CODEXTERN, MAT.D1, MAT.D2, MAT.D3, A.RELATIEUM1, "
                     "COALESCE(A.PARITATED1, 1) * COALESCE(A.PARITATED2, 1) * COALESCE(A.PARITATED3, 1) AS "
                     "PARITATEDURI, COALESCE(N1.ZECIMALE, 0) AS ZECIMALE FROM <OWNER>.CMDPRODMAT MAT JOIN "
                     "<OWNER>.NARTOBJ O ON O.CODOBIECT = MAT.CODOBIECT JOIN <OWNER>.NART A ON A.CODARTICOL = "
                     "O.CODARTICOL JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM JOIN <OWNER>.COMANDA1 C1 ON "
                     "C1.CODCOMANDA1 = MAT.CODCOMANDA1 JOIN <OWNER>.NUM1 N1 ON N1.CODUM1 = C1.UMSEC JOIN "
                     "<OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA" + lans +
                     " WHERE MAT.CODCMDPRODMAT = :id AND ((MAT.TIP IN (0, 2) AND C1.CONSUM = 1) OR (MAT.TIP = 2 AND "
                     "C1.CONSUM = 2))");
        q.ParamByName("id").SetAsLargeInt(StrToInt64(bucati[0]));
        pagina = StrToInt64(bucati[1]);
    }
    else if (format == "CodExtern_NrLansare_Pag")
    {
        // Here the launch number is part of the label, so the launch is joined strictly. The
        // search is also limited to orders of the current CodGest, and it may return several order
        // lines for one label.
        q.SetSQLText("SELECT C1.CODOBIECT, O.DENUMIRE, N1.CODUM1, N1.DEN_UM1, " + comune +
                     ", N1.PARITATE, O.CODINTERN, O.CODEXTERN, COALESCE(N1.ZECIMALE, 0) AS ZECIMALE FROM "
                     "<OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL JOIN <OWNER>.NUM U ON "
                     "U.CODUM = A.CODUM JOIN <OWNER>.NUM1 N1 ON N1.CODUM = U.CODUM AND COALESCE(N1.SECUNDARA, 0) = 0 "
                     "JOIN <OWNER>.COMANDA1 C1 ON C1.CODOBIECT = O.CODOBIECT JOIN <OWNER>.COMANDA C ON "
                     "C.CODCOMANDA = C1.CODCOMANDA AND C.CODGEST = :g JOIN <OWNER>.LANSARE1 L1 ON L1.CODCMD1 = "
                     "C1.CODCOMANDA1 JOIN <OWNER>.LANSARE0 L0 ON L0.CODLANSARE0 = L1.CODLANSARE0 JOIN "
                     "<OWNER>.LANSARE L ON L.CODLANSARE = L0.CODLANSARE WHERE UPPER(TRIM(O.CODEXTERN)) = UPPER(:c) "
                     "AND L.NRDOC = :l ORDER BY C1.CODCOMANDA1");
        q.ParamByName("c").SetAsString(bucati[0]);
        q.ParamByName("g").SetAsLargeInt(CodGest);
        q.ParamByName("l").SetAsLargeInt(StrToInt64(bucati[1]));
        pagina = StrToInt64(bucati[2]);
    }
    else
    {
        q.SetSQLText("SELECT M.CODCMDPRODMAN, OP.DENUMIRE, " + comune +
                     " FROM <OWNER>.CMDPRODMAN M JOIN <OWNER>.NOPER OP ON OP.CODOP = M.CODOP JOIN <OWNER>.COMANDA1 "
                     "C1 ON C1.CODCOMANDA1 = M.CODCOMANDA1 JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA" +
                     lans + " WHERE M.CODCMDPRODMAN = :id");
        q.ParamByName("id").SetAsLargeInt(StrToInt64(cod));
    }
    q.Open();
    if (q.Eof())
    {
        Mesaj("Cod inexistent !");
        return;
    }
    const bool rebut = chkRebut->Visible() && chkRebut->Checked();
    // These columns are common to the three formats. The scrap flag was read once before the loop,
    // so the rows made from one label share it.
    auto comun = [&]()
    {
        Man->FieldByName("CodComanda1")->SetAsLargeInt(Int(&q, "CODCOMANDA1"));
        Man->FieldByName("Denumire")->SetAsString(q.FieldByName("DENUMIRE")->AsString());
        Man->FieldByName("CodBare")->SetAsString(cod);
        Man->FieldByName("NrCmd")->SetAsLargeInt(Int(&q, "NRCMD"));
        Man->FieldByName("NrLans")->SetAsLargeInt(Int(&q, "NRLANS"));
        Man->FieldByName("CodFormatie")->SetAsLargeInt(Int(&q, "CODFORMATIE"));
        Man->FieldByName("Schimb")->SetAsLargeInt(Int(&q, "SCHIMB"));
        Man->FieldByName("Termen")->SetAsString(q.FieldByName("TERMEN")->AsString());
        Man->FieldByName("Rebut")->SetAsInteger(rebut ? 1 : 0);
    };
    for (; !q.Eof(); q.Next())
    {
        if (format == "CodCmdProdMan")
        {
            const int64_t op = Int(&q, "CODCMDPRODMAN");
            bool gasit = false;
            for (Man->First(); !Man->Eof() && !gasit; Man->Next())
                gasit = Int(Man.get(), "CodCmdProdMat") == op && (!rebut || Int(Man.get(), "Rebut") == 1);
            if (gasit)
            {
                Man->Prior();
                Man->Edit();
            }
            else
            {
                Man->Append();
                // The labour key goes into CodObiect as well, because DoImportaDate passes over
                // lines whose CodObiect is not positive. CodCmdProdMat holds the same key for
                // matching and grouping.
                Man->FieldByName("CodObiect")->SetAsLargeInt(op);
                Man->FieldByName("CodCmdProdMat")->SetAsLargeInt(op);
                Man->FieldByName("Cant")->SetAsFloat(0);
                comun();
            }
            Man->FieldByName("Cant")->SetAsFloat(Dbl(Man.get(), "Cant") + CantTastata());
            Man->Post();
            continue;
        }
        const bool mat = format == "CodCmdProdMat_Pag";
        bool dublu = false;
        // A printed page may be counted once: material labels compare key and page, the others
        // compare article, order line and page. Scanning page 2 again is refused, while page 3 of
        // the same order is accepted.
        for (Man->First(); !Man->Eof() && !dublu; Man->Next())
            dublu = Int(Man.get(), "Pagina") == pagina &&
                    (mat ? Int(Man.get(), "CodCmdProdMat") == Int(&q, "CODCMDPRODMAT")
                         : Int(Man.get(), "CodObiect") == Int(&q, "CODOBIECT") &&
                               Int(Man.get(), "CodComanda1") == Int(&q, "CODCOMANDA1"));
        if (dublu)
        {
            Mesaj("Scanare duplicat !");
            // The loop goes on instead of returning, since the same label may match further order
            // lines that are not in the list yet.
            continue;
        }
        const int zec = static_cast<int>(Int(&q, "ZECIMALE"));
        double cant = CantTastata();
        // The typed quantity of a material label is converted through the article's dimensions and
        // parities, unless UMScanareGenNP is 1, in which case it is taken as typed.
        if (mat && Konst("UMScanareGenNP") != 1)
            cant = GetSpecificCantUM1(Int(&q, "CODUM1"), 0, false, false, static_cast<int>(Int(&q, "RELATIEUM1")),
                                      Dbl(&q, "D1"), Dbl(&q, "D2"), Dbl(&q, "D3"), cant, Dbl(&q, "PARITATEDURI"));
        Man->Append();
        if (mat)
            Man->FieldByName("CodCmdProdMat")->SetAsLargeInt(Int(&q, "CODCMDPRODMAT"));
        Man->FieldByName("CodObiect")->SetAsLargeInt(Int(&q, "CODOBIECT"));
        comun();
        Man->FieldByName("DenUM")->SetAsString(q.FieldByName("DEN_UM1")->AsString());
        Man->FieldByName("UMSec")->SetAsLargeInt(Int(&q, "CODUM1"));
        Man->FieldByName("Paritate")->SetAsFloat(Dbl(&q, "PARITATE"));
        Man->FieldByName("CodExtern")->SetAsString(q.FieldByName("CODEXTERN")->AsString());
        Man->FieldByName("CodIntern")->SetAsString(q.FieldByName("CODINTERN")->AsString());
        Man->FieldByName("Pagina")->SetAsLargeInt(pagina);
        // The quantity is rounded to the decimals of its unit: 1.2345 becomes 1.23 with two
        // decimals and 1 with none.
        Man->FieldByName("Cant")->SetAsFloat(QlvRound(cant, zec));
        Man->Post();
    }
}

// ---- taking over

bool TEScanCodBare::ContinuaPreluarea()
{
    // The question is put once, at the first unidentified line found, and its answer stands for
    // the whole list. A list without such lines passes without a question.
    for (Man->First(); !Man->Eof(); Man->Next())
        if (Int(Man.get(), "CodObiect") == 0)
            return MultiLangMsgDlg("Atentie, exista articole care nu au fost identificate in urma scanarii.\r\n\r\n"
                                   "Continui preluarea pe document ?",
                                   String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
    return true;
}

void TEScanCodBare::BPrelClick()
{
    if (!ContinuaPreluarea())
        return;
    // The result is set after the import, so an exception during the import does not close the
    // window as if it had succeeded.
    DoImportaDate();
    SetModalResult(mrOk);
}

void TEScanCodBare::DoImportaDate()
{
    // In stock take-over the handler does the whole transfer, and this method just compares
    // afterwards. A line with Cant 5 and Preluat 3 is reported; an unset Preluat reads as 0 and is
    // reported too.
    if (ScanPrelDinStoc && OnPreluareDinStoc)
    {
        OnPreluareDinStoc(this);
        for (Man->First(); !Man->Eof(); Man->Next())
        {
            const double cant = Dbl(Man.get(), "Cant"), prel = Dbl(Man.get(), "Preluat");
            if (cant <= prel)
                continue;
            const String serie = Man->FieldByName("Serie")->AsString();
            Mesaj("Cantitatea scanata este mai mare decat cea descarcata din stoc !\r\n\r\n" +
                  Man->FieldByName("Denumire")->AsString() + (serie.isEmpty() ? String() : "  Serie: " + serie) +
                  "\r\n\r\nScanat :" + FloatToStr(cant) + "\r\n\r\nPreluat:" + FloatToStr(prel));
        }
        return;
    }
    SetVisible(false);
    // The guard is declared before BeforeImportStart runs, so AfterImportDone is called even when
    // that handler or a line raises an exception. A caller can pair the two to suspend and resume
    // its own work.
    struct Dupa
    {
        TEScanCodBare *f;
        ~Dupa()
        {
            if (f->AfterImportDone)
                f->AfterImportDone(f);
        }
    } dupa{this};
    if (BeforeImportStart)
        BeforeImportStart(this);
    for (Man->First(); !Man->Eof(); Man->Next())
    {
        if (Int(Man.get(), "CodObiect") <= 0)
            continue;
        // Reporting handles the whole list in one go and moves the cursor of Man, so the loop
        // stops after the first valid line; going on would report the same quantities again.
        if (FromRaportare)
        {
            PreluareRaportare();
            break;
        }
        if (FromInventar || ScanPrelDinStoc)
            continue;
        PreluareLinie();
    }
}

void TEScanCodBare::PreluareLinie()
{
    // Without a document table, or when the object has no record for the month, the line is passed
    // over silently and the import goes on with the next one.
    if (!FDocTbl)
        return;
    const int64_t obj = Int(Man.get(), "CodObiect");
    if (!KConst->SetInfoObiectLuna(obj))
        return;
    TMemTable *luna = KConst->GetNArtObjLuna();
    // what the month's record of the object does not carry comes from its article's record
    TMemTable *nart = KConst->SetRecordNart(luna->FieldByName("CodArticol")->AsLargeInt()) ? KConst->GetNArt() : nullptr;
    auto camp = [luna, nart](const char *Nume) -> TField *
    {
        TField *f = luna->FindField(Nume);
        return f || !nart ? f : nart->FindField(Nume);
    };
    auto cod = [&](const char *Nume) { return camp(Nume) && !camp(Nume)->IsNull() ? camp(Nume)->AsLargeInt() : 0; };
    auto text = [&](const char *Nume) { return camp(Nume) ? camp(Nume)->AsString() : String(); };
    // The required positions are checked before Append, so a caller that did not set them gets an
    // exception and no half-filled line. The VAT code, default management unit and fld_Roto
    // positions are optional and may stay negative.
    if (fld_TipLinie < 0 || fld_CodObiect < 0 || fld_DenObiect < 0 || fld_ProcTVA < 0 || fld_UmSec < 0 ||
        fld_DenUM < 0 || fld_Cant < 0)
        throw Exception("Pozitiile campurilor documentului nu sunt setate");
    FDocTbl->Append();
    FDocTbl->Fields(fld_CodObiect)->SetAsLargeInt(obj);
    // TipArticol "0" gives an "=" line; any other value, including an empty one, gives "S".
    FDocTbl->Fields(fld_TipLinie)->SetAsString(Trim(text("TipArticol")) == "0" ? "=" : "S");
    if (TField *f = FDocTbl->FindField("AreTG"))
        f->SetAsLargeInt(cod("AreTG"));
    FDocTbl->Fields(fld_DenObiect)->SetAsString(text("Denumire"));
    FDocTbl->Fields(fld_UmSec)->SetAsLargeInt(Int(Man.get(), "UMSec"));
    FDocTbl->Fields(fld_DenUM)->SetAsString(Man->FieldByName("DenUM")->AsString());
    // A parity of 0 or null becomes 1, so later multiplications by it leave the quantity
    // unchanged.
    if (TField *f = FDocTbl->FindField("Paritate"))
        f->SetAsFloat(Dbl(Man.get(), "Paritate") != 0 ? Dbl(Man.get(), "Paritate") : 1);
    if (fld_CodTVA >= 0)
        FDocTbl->Fields(fld_CodTVA)->SetAsLargeInt(cod("CodTVA"));
    FDocTbl->Fields(fld_ProcTVA)->SetAsFloat(camp("Procent") ? camp("Procent")->AsFloat() : 0);
    if (fld_GestImplicita >= 0)
        FDocTbl->Fields(fld_GestImplicita)->SetAsLargeInt(cod("GestImplicita"));
    if (AfterArtSelected)
        AfterArtSelected(FDocTbl);
    // The handler may have posted the row, so edit state is restored before the quantity is
    // written. The quantity comes after the article, unit and VAT columns, which are then in place
    // for logic that reacts to it.
    if (FDocTbl->State() != dsEdit && FDocTbl->State() != dsInsert)
        FDocTbl->Edit();
    FDocTbl->Fields(fld_Cant)->SetAsFloat(Dbl(Man.get(), "Cant"));
    if (fld_Roto >= 0 && KConst->SetRecordNartObj(obj))
        FDocTbl->Fields(fld_Roto)->SetAsFloat(Dbl(KConst->GetNArtObj(), "RotValuta"));
    if (FDocTbl->State() == dsEdit || FDocTbl->State() == dsInsert)
        FDocTbl->Post();
    if (AfterLinieImportata)
        AfterLinieImportata(FDocTbl);
}

// Gathers the scanned labels per order line, or per labour key when RapOrdMan is 1, and writes the
// sums to the temporary tables. Scans of 5 and 3 for the same key become one row of 8.
void TEScanCodBare::PreluareRaportare()
{
    ManSec->First();
    while (!ManSec->Eof())
        ManSec->Delete();
    const bool pemanopera = Konst("RapOrdMan") == 1;
    const char *cheie = pemanopera ? "CodCmdProdMat" : "CodComanda1";
    std::vector<int64_t> ordine;
    std::map<int64_t, double> sume;
    for (Man->First(); !Man->Eof(); Man->Next())
    {
        const int64_t k = Int(Man.get(), cheie);
        // The first line of a key makes the row in ManSec, and later ones add just their quantity
        // to the sum. The vector keeps the order of scanning, which the map, sorted by key, would
        // lose.
        if (!sume.count(k))
        {
            ordine.push_back(k);
            ManSec->Append();
            for (int i = 0; i < ManSec->FieldCount(); ++i)
                ManSec->Fields(i)->SetValue(Man->Fields(i)->Value());
            ManSec->Post();
        }
        sume[k] += Dbl(Man.get(), "Cant");
    }
    // The sums are written back in a second pass, because they are not complete until the whole of
    // Man has been read.
    for (ManSec->First(); !ManSec->Eof(); ManSec->Next())
    {
        ManSec->Edit();
        ManSec->FieldByName("Cant")->SetAsFloat(sume[Int(ManSec.get(), cheie)]);
        ManSec->Post();
    }
    // The rows go to the server as one block in an autonomous transaction, so its COMMIT leaves
    // the session's open transaction alone. An error in one INSERT skips the COMMIT and takes back
    // the block's own changes.
    String script = "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN ";
    if (pemanopera)
    {
        script += "DELETE FROM TMP_PROGRAMFMAN; ";
        for (int64_t k : ordine)
        {
            qlvtools::CallProc("PKG_GENNP.ACTUALIZEAZACMDMAN", {double(k), sume[k], double(g_UserID())});
            script += "INSERT INTO TMP_PROGRAMFMAN (CODCMDPRODMAN, CANT) VALUES (" + IntToStr(k) + ", " +
                      Numar5(sume[k]) + "); ";
        }
    }
    else
    {
        // Rows of an earlier report are deleted in the same block, so they are not mixed with the
        // new ones.
        script += "DELETE FROM TMP_PROGRAMF1; ";
        for (ManSec->First(); !ManSec->Eof(); ManSec->Next())
        {
            const String termen = ManSec->FieldByName("Termen")->AsString();
            script += "INSERT INTO TMP_PROGRAMF1 (CODCOMANDA1, TERMEN, CANTPROGRAMAT, CODFORMATIE, SCHIMB, "
                      "CODOBIECT, LANSAT) VALUES (" +
                      IntToStr(Int(ManSec.get(), "CodComanda1")) + ", " +
                      (termen.isEmpty() ? String("NULL") : "TO_DATE('" + termen + "', 'DD.MM.YYYY')") + ", " +
                      Numar5(Dbl(ManSec.get(), "Cant")) + ", " + IntToStr(Int(ManSec.get(), "CodFormatie")) + ", " +
                      IntToStr(Int(ManSec.get(), "Schimb")) + ", " + IntToStr(Int(ManSec.get(), "CodObiect")) + ", " +
                      IntToStr(Int(ManSec.get(), "Rebut")) + "); ";
        }
    }
    script += "COMMIT; END;";
    Qlv32_MainSQLConnection->ExecuteDirect(script);
    // The labour update is called after the block has run, when the new rows are already
    // committed.
    if (pemanopera)
        qlvtools::CallProc("PKG_GENNP.UPDATECMD1DINMAN", {});
}

// ---- terminal export

String TEScanCodBare::NumeFisierExport(const String &User, const String &Gest, TDateTime Moment)
{
    int y, m, d, h, mi, s, ms;
    DecodeDate(Moment, y, m, d);
    DecodeTime(Moment, h, mi, s, ms);
    // Parts are written without leading zeros, so 9:07 ends in "_9_7". Seconds are left out, so
    // exports by one user for one unit within a minute share a name.
    return User + "_" + Gest + "_" + IntToStr(y) + "_" + IntToStr(m) + "_" + IntToStr(d) + "_" + IntToStr(h) + "_" +
           IntToStr(mi);
}

void TEScanCodBare::OnExportLinieLaBCS(TBCS *Sender, TStringList *List, TDataSet *Tbl, TDataSet *)
{
    // The slots are cleared first, so a value from the previous line cannot remain in one this
    // line does not fill.
    Sender->Structura.Clear();
    String id = Tbl->FieldByName(Sender->NumeCampIdArt())->AsString();
    // For this format launch and page are appended, giving the shape BagaComenziInterne splits:
    // AB12, launch 45 and page 3 become "AB12_45_3".
    if (Konst("TipScanareGenNP") == 1)
        id += "_" + IntToStr(Int(Tbl, "NrLans")) + "_" + IntToStr(Int(Tbl, "Pagina"));
    Sender->Structura[0] = id;
    Sender->Structura[1] = "0";
    Sender->Structura[2] = Numar5(Dbl(Tbl, "Cant"));
    Sender->Structura[3] = "0";
    Sender->Structura[4] = Tbl->FieldByName("Denumire")->AsString();
    Sender->Structura[5] = Tbl->FieldByName("DenUM")->AsString();
    Sender->Structura[25] = IntToStr(Int(Tbl, "CodComanda1"));
    Sender->Structura[26] = IntToStr(Int(Tbl, "CodFormatie"));
    Sender->Structura[27] = IntToStr(Int(Tbl, "Schimb"));
    Sender->Structura[28] = Tbl->FieldByName("Termen")->AsString();
    Sender->Structura[34] = IntToStr(Int(Tbl, "Rebut"));
    Sender->AddStructuraToList(List);
}

void TEScanCodBare::SalvareSABLONClick()
{
    const String dir = KConst ? Trim(KConst->GetConstObj("DirExportGenNP", true)->AsString()) : String();
    // With no export folder configured, or one that does not exist, the button does nothing and
    // the lines stay.
    if (dir.isEmpty() || !DirectoryExists(dir))
        return;
    TMemTable clona;
    // The export walks a clone, so the user's position in Man does not move.
    clona.CloneCursor(*Man);
    TBCS bcs(555, TExportBCS, &clona, tBCSText);
    // These are column positions in Man: 0 is CodObiect, 4 is Cant and 15 is Pret. They have to
    // change if the columns in QlvTitleFormCreate are reordered.
    bcs.fld_CodObiect = 0;
    bcs.fld_Cant = 4;
    bcs.fld_Pret = 15;
    bcs.IdentComanda1 = true;
    bcs.ExtensieDir = GetDenGest(CodGest) + "/";
    bcs.FOnProcessDocLine = [this](TBCS *s, TStringList *l, TDataSet *t, TDataSet *r) { OnExportLinieLaBCS(s, l, t, r); };
    String msg;
    bool scris = false;
    if (!bcs.InterfataActivata)
        msg = "Interfata cu terminalele nu este activata (InterfataBCS)";
    else if (!bcs.DirectorBCSValid(msg))
        ;
    else
        scris = bcs.DoExportBCS(NumeFisierExport(g_sUser(), GetDenGest(CodGest), Now()), false);
    if (!scris)
    {
        // nothing was written: the scanned lines stay for another try
        if (!msg.isEmpty())
            Mesaj(msg);
        return;
    }
    Mesaj("Gata !");
    // The list is emptied just after a successful export, so the same labels are not sent twice.
    // Deleting from the end leaves a remaining row under the cursor until the table is empty.
    Man->Last();
    while (!Man->IsEmpty())
        Man->Delete();
}
