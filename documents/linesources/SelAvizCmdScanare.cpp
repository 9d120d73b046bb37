// The chooser taking quantities without the grid: scanned article codes and scale labels, composite labels that name
// an order line, the labels of internal (production) orders and spreadsheet files of codes and quantities. Each
// finds the open rows of an article and raises their taken quantity through the quantity engines, which hold it
// to the row's rest; what no row takes is reported or remembered and listed at the end of an import.
#include "documents/linesources/CScanAndAdd.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// Looked for in the program folder, first by the import button and again by the import itself, so
// both must use this one name.
const char *const FisierAsezare = "PrelCantCmdxLS.ini";

void Mesaj(const String &Text, TMsgDlgType Tip, const String &Titlu = String())
{
    MultiLangMsgDlg(Text, Titlu, Tip, taCenter, {mbOK}, mbOK, 0);
}

std::vector<String> Parti(const String &Text, const char *Separator)
{
    TStringList l;
    SpargeLinie(Text, Separator, &l);
    std::vector<String> r;
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(l.Strings(i));
    return r;
}

// A cell read as a number; 0 when it is not one (either decimal separator accepted).
double Numar(const String &Text)
{
    // Only the separator that is not the current one is replaced: with a decimal comma, "12.5"
    // becomes "12,5" and reads 12.5. A text with thousands separators, such as "1.234,5", ends up
    // with two commas and reads 0.
    String t = Trim(Text);
    const QChar sep = FormatSettings().DecimalSeparator;
    t = StringReplace(t, sep == u'.' ? "," : ".", String(sep), {rfReplaceAll});
    return StrToFloatDef(t, 0);
}

// A column of the row when the view has it.
TField *Camp(TDataSet *v, const char *Nume) { return v->FindField(Nume); }

bool TextEgal(TDataSet *v, const char *Nume, const String &Valoare)
{
    // Only the row's text is trimmed, so callers must pass a value already trimmed. A view without
    // the column never matches.
    TField *f = Camp(v, Nume);
    return f && Trim(f->AsString()) == Valoare;
}
} // namespace

void TESelAvizCmd::LeagaScanare()
{
    // The form owns the label and frees it. It has to exist before SetModScanare runs at the end
    // of this method, because that call shows or hides it.
    LKG = new TLabel(this);
    LKG->SetName("LKG");
    LKG->SetParent(PSus);
    LKG->SetBounds(904, 32, 90, 18);
    LKG->SetCaption(String());
    BCodBare->OnClick = [this](TObject *) { SetModScanare(FModScanare == 0 ? 1 : 0); };
    ECodBare->OnKeyPress = [this](TObject *, char16_t &Key)
    {
        // A scan is taken up only at Enter. The key is then cleared so that the edit does not
        // handle it too, and a blank text is ignored.
        if (Key != u'\r')
            return;
        Key = 0;
        if (!Trim(ECodBare->Text()).isEmpty())
            PreiaCantCodBare();
    };
    CCantaribil->OnClick = [this](TObject *)
    {
        // Ticking the box takes the focus away, and the next scan would miss the edit without
        // this.
        if (ECodBare->CanFocus())
            ECodBare->SetFocus();
    };
    BScanCMDInt->SetHint("Scanare etichete provenite din comenzi interne");
    BScanCMDInt->OnClick = [this](TObject *) { BScanCMDIntClick(); };
    BImportXLS->SetHint("Import cantitati din XLSX");
    BImportXLS->OnClick = [this](TObject *) { BImportXLSClick(); };
    SetModScanare(0);
}

void TESelAvizCmd::SetModScanare(int32_t Value)
{
    FModScanare = Value;
    // Grid, close and cancel are disabled while scanning, so the mode is switched off with the
    // same button that started it before they can be used again.
    const bool pornit = Value != 0;
    AvizeGrid->SetEnabled(!pornit);
    BClose->SetEnabled(!pornit);
    BCancel->SetEnabled(!pornit);
    ECodBare->SetVisible(pornit);
    CCantaribil->SetVisible(pornit);
    LKG->SetVisible(pornit);
    if (pornit && ECodBare->CanFocus())
        ECodBare->SetFocus();
}

int64_t TESelAvizCmd::GetCodObiect(const String &Cod, double &Paritate)
{
    // The scan key setting picks the article column to search. When several objects share a code,
    // the one with the lowest CODOBIECT wins. Paritate is not written on this path, so callers
    // must give it a starting value.
    const char *coloana = KeyScanCMD == 2 ? "CODINTERN" : KeyScanCMD == 4 ? "CODCNAS" : "CODEXTERN";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(String("SELECT CODOBIECT FROM <OWNER>.NARTOBJ WHERE ") + coloana + " = :cod ORDER BY CODOBIECT");
    q.ParamByName("cod").SetAsString(Cod);
    q.Open();
    if (!q.Eof())
        return q.Fields()[0]->AsLargeInt();
    q.Close();
    // Only the external and internal codes have a second chance, among the codes kept per
    // secondary unit in NARTAMB. Any other key ends here with 0, meaning not found.
    if (KeyScanCMD != 1 && KeyScanCMD != 2)
        return 0;
    q.SetSQLText(String("SELECT NA.CODOBIECT, N1.PARITATE FROM <OWNER>.NARTAMB NA JOIN <OWNER>.NUM1 N1 ON "
                        "N1.CODUM1 = NA.UMSEC WHERE NA.") +
                 (KeyScanCMD == 2 ? "CODINTERN" : "CODEXTERN") + " = :cod ORDER BY NA.CODNARTAMB");
    q.ParamByName("cod").SetAsString(Cod);
    q.Open();
    if (q.Eof())
        return 0;
    // A pack code hands back its unit's ratio: a pack of 12 sets Paritate to 12. A stored 0
    // becomes 1, so the quantity is not wiped out.
    const double p = q.Fields()[1]->AsFloat();
    Paritate = p == 0 ? 1 : p;
    return q.Fields()[0]->AsLargeInt();
}

namespace
{
// The taken quantity of the current row set to Nou (in the second unit when InUMS) and both engines told, the
// other unit recomputed between them; the grid's own reaction held off meanwhile.
void Preia(TESelAvizCmd &E, double Nou, bool InUMS)
{
    TDataSet *v = E.ViewNesosite;
    const bool skip = E.fSkipDataChange;
    E.fSkipDataChange = true;
    // The destructor puts the earlier flag value back on every way out, including the early return
    // below and an exception.
    struct TGarda
    {
        bool &f;
        bool v;
        ~TGarda() { f = v; }
    } garda{E.fSkipDataChange, skip};
    // an engine not bound to the view (the row has no second-unit columns) is not told
    auto legat = [](TPrelCantObj *p) { return p && p->PrelTable ? p : nullptr; };
    // The engine of the unit being set goes first and the other one second; either may be null.
    TPrelCantObj *prima = legat(InUMS ? E.PrelUMS.get() : E.PrelObj.get());
    TPrelCantObj *aDoua = legat(InUMS ? E.PrelObj.get() : E.PrelUMS.get());
    // Both engines are told of the current record before the quantity changes, since the callers
    // move through the rows while the controls are disabled.
    for (TPrelCantObj *p : {prima, aDoua})
        if (p)
            p->PreluatRecordChanged(nullptr);
    if (v->State() == dsBrowse)
        v->Edit();
    (InUMS ? v->FieldByName("PreluatUMS") : v->Fields(10))->SetAsFloat(Nou);
    if (prima)
        prima->PreluatChanged(nullptr);
    if (v->State() != dsBrowse)
        v->Post();
    // The other unit is left alone when relations are switched off, when the view has no
    // second-unit column, or when the first unit was set and no second engine is bound.
    if (E.SkipRelatieUM || !v->FindField("PreluatUMS") || (!InUMS && !aDoua))
        return;
    // The conversion runs after the first engine has had its say, so it starts from the accepted
    // quantity and not from the requested one. The second engine is told only afterwards, when its
    // own column holds the new value.
    if (InUMS)
        E.CalcPreluatUM();
    else
        E.CalcPreluatUM1();
    if (aDoua)
        aDoua->PreluatChanged(nullptr);
    if (v->State() != dsBrowse)
        v->Post();
}
} // namespace

void TESelAvizCmd::DoPreluareCantitate(int64_t CodObiect, double &Cant, bool MemoNedescarcate,
                                       const String &NrLansare)
{
    // Cant goes both ways: it enters as the quantity to spread over the article's open rows, is
    // reduced by what each row takes, and leaves as what no row took. The rows are served in the
    // view's order until nothing is left.
    TQlvDBSQLTable *v = ViewNesosite;
    TField *lans = Camp(v, "NrDocLans"), *pret = Camp(v, "Pret"), *nr = Camp(v, "NrDoc");
    TField *dim[3] = {Camp(v, "D1"), Camp(v, "D2"), Camp(v, "D3")};
    // A 0 dimension, a 0 price or an empty order number sets no condition. The same holds when the
    // view lacks the column, so these filters narrow the rows only where they can be checked.
    const double filtruDim[3] = {glb_D1, glb_D2, glb_D3};
    const bool cuLansare = FormatEtichetaScanata == 2 && !NrLansare.isEmpty() && lans;
    const selaviz::TInghetat inghetat(v);
    for (v->First(); !v->Eof() && Cant > 0; v->Next())
    {
        if (v->FieldByName("CodObiect")->AsLargeInt() != CodObiect || !(v->FieldByName("Rest")->AsFloat() > 0))
            continue;
        if (cuLansare && Trim(lans->AsString()) != Trim(NrLansare))
            continue;
        if (glb_PU != 0 && pret && pret->AsFloat() != glb_PU)
            continue;
        if (!glb_NrCmd.isEmpty() && nr && Trim(nr->AsString()) != Trim(glb_NrCmd))
            continue;
        bool dimOK = true;
        for (int i = 0; i < 3; ++i)
            if (filtruDim[i] != 0 && dim[i] && dim[i]->AsFloat() != filtruDim[i])
                dimOK = false;
        if (!dimOK)
            continue;
        // What the row really took is measured and not assumed. With 2 already taken and Cant 10,
        // the row is asked for 12; if the engine holds it to 5, the row took 3 and 7 go on to the
        // next row.
        const double inainte = v->Fields(10)->AsFloat();
        Preia(*this, inainte + Cant, false);
        Cant -= v->Fields(10)->AsFloat() - inainte;
    }
    // The small tolerance keeps a residue of repeated subtractions from being reported as missing
    // goods; such a residue is set to an exact 0.
    if (!(Cant > 1e-9))
    {
        Cant = 0;
        return;
    }
    if (MemoNedescarcate)
    {
        // The two lists are parallel, and LiniiNepreluate pairs them by index, so an entry must be
        // added to both together.
        ListNepreluate->Add(IntToStr(CodObiect));
        CantNepreluate.push_back(Cant);
    }
    else
        Mesaj("Cantitatea comandata nu acopera integral cantitatea de preluat", mtError);
}

void TESelAvizCmd::PreiaCantCodBare()
{
    // The label format and document type decide the route: a label naming customer order and
    // remark takes whole rests, one naming an order line goes to that line, and the others are
    // spread over the article's rows by DoPreluareCantitate.
    const String text = Trim(ECodBare->Text());
    // the edit ready for the next scan, also after an error
    struct TGarda
    {
        TEdit *e;
        ~TGarda()
        {
            e->SetText(String());
            if (e->CanFocus())
                e->SetFocus();
        }
    } garda{ECodBare};
    TQlvDBSQLTable *v = ViewNesosite;

    if (FormatEtichetaScanata == 3)
    {
        const std::vector<String> p = Parti(text, "_");
        if (p.size() != 3)
        {
            Mesaj("Cod de bare incoerent !``", mtError);
            return;
        }
        // Order numbers are compared without leading zeros: "00123" becomes "123" here, and the
        // row's number gets the same treatment below. A part that is not a number becomes "0".
        const String comanda = IsInt64(Trim(p[1])) ? IntToStr(StrToInt64(Trim(p[1]))) : String("0");
        const selaviz::TInghetat inghetat(v);
        for (v->First(); !v->Eof(); v->Next())
        {
            TField *nr = Camp(v, "NrCmdCli");
            if (!TextEgal(v, "CodExtern", Trim(p[0])) || !nr || !TextEgal(v, "ObsCli1", Trim(p[2])))
                continue;
            const String n = IsInt64(Trim(nr->AsString())) ? IntToStr(StrToInt64(Trim(nr->AsString())))
                                                            : Trim(nr->AsString());
            if (n != comanda)
                continue;
            // This label carries no quantity, so every matching row is taken up to its full rest
            // and the loop does not stop at the first one.
            const double rest = v->FieldByName("Rest")->AsFloat();
            if (rest > 0)
                Preia(*this, v->Fields(10)->AsFloat() + rest, false);
        }
        return;
    }

    String cod = text, lansare, obsLinie, nrComanda;
    bool liniaComenzii = false;
    double cant = 1;
    int64_t obiect = 0;
    if (FormatEtichetaScanata == 2 && (FTipDoc == 19 || FTipDoc == 20))
    {
        const std::vector<String> p = Parti(text, ";");
        // A part missing from the label reads as empty, so a short label fails the number test
        // below and is not read past its end.
        auto parte = [&p](size_t i) { return i < p.size() ? Trim(p[i]) : String(); };
        obsLinie = parte(0);
        nrComanda = parte(1);
        if (!IsInt64(nrComanda))
        {
            Mesaj("Numar de comanda invalid#Cod de bare eronat !``", mtError);
            return;
        }
        // This kind of label carries the internal code, so the scan key is switched to 2 for the
        // lookup alone. The guard restores the user's setting even if the query raises.
        const int32_t cheie = KeyScanCMD;
        KeyScanCMD = 2;
        struct TCheie
        {
            int32_t &k;
            int32_t v;
            ~TCheie() { k = v; }
        } reface{KeyScanCMD, cheie};
        obiect = GetCodObiect(parte(2), cant);
        liniaComenzii = true;
    }
    else
    {
        if (FormatEtichetaScanata == 2)
        {
            // Here the label is the article code, optionally followed by a launch number. Without
            // that second part the rows are not narrowed by launch.
            const std::vector<String> p = Parti(text, "_");
            cod = p.empty() ? String() : Trim(p[0]);
            lansare = p.size() > 1 ? Trim(p[1]) : String();
        }
        if (CCantaribil->Checked())
        {
            // a scale label: the article's code padded with zeros, the weight in grams after it
            const String greutate = Copy(cod, 8, 5);
            // For the label "2100042012507", characters 8 to 12 are "01250", which gives 1.25 kg,
            // and the code searched is "2100042000000". The last character is not used. A weight
            // that is not numeric counts as 0, and then nothing is taken.
            cant = IsNumeric(greutate) ? Numar(greutate) / 1000 : 0;
            cod = Copy(cod, 1, 7) + "000000";
            LKG->SetCaption(FormatFloat("0.00", cant) + " Kg");
            // A separate ratio is passed so that a code found on a secondary unit cannot overwrite
            // the weight just read.
            double paritate = 1;
            obiect = GetCodObiect(cod, paritate);
        }
        else
            obiect = GetCodObiect(cod, cant);
    }
    // With this constant on, the scanned quantity is only a proposal between 0 and 9999999999, and
    // cancelling takes nothing.
    if (selaviz::Constanta("CereCantAfterScan") == 1 && !InputFloatValue("Cantitate", "Cantitate", cant, 0, 9999999999.0))
        return;
    if (obiect < 1)
    {
        Mesaj("Nu exista articol cu acest cod de bare", mtError);
        return;
    }
    if (!liniaComenzii)
    {
        // When DepasireCantCmd is 1, a quantity beyond the orders is remembered in the lists;
        // otherwise the user is told at once.
        DoPreluareCantitate(obiect, cant, selaviz::Constanta("DepasireCantCmd") == 1, lansare);
        return;
    }
    const selaviz::TInghetat inghetat(v);
    for (v->First(); !v->Eof(); v->Next())
    {
        TField *nr = Camp(v, "NrDoc");
        if (v->FieldByName("CodObiect")->AsLargeInt() != obiect || !nr ||
            nr->AsLargeInt() != StrToInt64(nrComanda) || !TextEgal(v, "ObsArticol", obsLinie))
            continue;
        // Only the first row with this object, order number and remark receives the quantity. The
        // break keeps a second identical row from taking it again.
        Preia(*this, v->Fields(10)->AsFloat() + cant, false);
        break;
    }
}

void TESelAvizCmd::BScanCMDIntClick()
{
    DoScanAndAdd("Etichete provenite din comenzi interne",
                 [this](TObject *)
                 {
                     // The callback reads the code from the scan window's own edit, and does so
                     // only while that window exists.
                     if (EScanAndAdd)
                         OnScanCodProdMat(Trim(EScanAndAdd->ECodBare->Text()));
                 });
}

void TESelAvizCmd::OnScanCodProdMat(const String &Eticheta)
{
    const std::vector<String> p = Parti(Eticheta, "_");
    int64_t linie = 0;
    // The first part of the label is followed through two tables: CMDPRODMAT gives the internal
    // order line, and CMDLINK gives the document line it was made for. With several links, the one
    // with the lowest CODCMDLINK is used.
    if (!p.empty() && IsInt64(Trim(p[0])))
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT CODCOMANDA1 FROM <OWNER>.CMDPRODMAT WHERE CODCMDPRODMAT = :cod");
        q.ParamByName("cod").SetAsLargeInt(StrToInt64(Trim(p[0])));
        q.Open();
        const int64_t linieInterna = q.Eof() ? 0 : q.Fields()[0]->AsLargeInt();
        q.Close();
        q.SetSQLText("SELECT CODLINIECOMANDA FROM <OWNER>.CMDLINK WHERE CODCOMANDA1 = :cod ORDER BY CODCMDLINK");
        q.ParamByName("cod").SetAsLargeInt(linieInterna);
        q.Open();
        linie = q.Eof() ? 0 : q.Fields()[0]->AsLargeInt();
    }
    if (!DoPreluareFromLinieDoc(linie))
        Mesaj("Nu au fost gasite linii pentru codul scanat.", mtWarning);
}

bool TESelAvizCmd::DoPreluareFromLinieDoc(int64_t CodLinieDoc)
{
    TQlvDBSQLTable *v = ViewNesosite;
    // The second unit is counted only when the setting is 2 and the view has its column; otherwise
    // the main taken quantity is used.
    const bool inUMS = EticheteCantPeLinie == 2 && v->FindField("PreluatUMS");
    bool preluat = false;
    const selaviz::TInghetat inghetat(v);
    for (v->First(); !v->Eof(); v->Next())
    {
        if (v->FieldByName("CodLinieStinsa")->AsLargeInt() != CodLinieDoc || !(v->FieldByName("Rest")->AsFloat() > 0))
            continue;
        TField *f = inUMS ? v->FieldByName("PreluatUMS") : v->Fields(10);
        const double inainte = f->AsFloat();
        // One label stands for one piece, so each open row of the document line goes up by 1.
        Preia(*this, inainte + 1, inUMS);
        // The result tells whether a quantity really changed. A row that the engine held at its
        // old value does not count, and the caller then warns that nothing was found.
        if (f->AsFloat() != inainte)
            preluat = true;
    }
    return preluat;
}

void TESelAvizCmd::BImportXLSClick()
{
    const String asezare = ProgramFolder() + FisierAsezare;
    if (!FileExists(asezare))
    {
        Mesaj("Nu gasesc fisierul de configurare import ##" + asezare, mtError);
        return;
    }
    // The configured value is the starting choice offered in the file dialog; it stays empty
    // without constants.
    String fisier;
    if (KConst)
        if (TConstObj *c = KConst->GetConstObj("DirSelAvizCmdXLS"))
            fisier = c->AsString();
    if (!Open_FileName("Fisiere excel|*.xls;*.xlsx", fisier))
        return;
    if (!ImportCantitatiXLS(fisier))
        return;
    if (ListNepreluate->Count() == 0)
        return;
    auto f = std::make_unique<TEartNeidentif>(this);
    f->SetCaption("Cantitati nepreluate ");
    for (const String &l : LiniiNepreluate())
        f->Memo1->Lines()->Add(l);
    f->ShowModal();
}

bool TESelAvizCmd::ImportCantitatiXLS(const String &Fisier)
{
    const String asezare = ProgramFolder() + FisierAsezare;
    TMemIniFile ini(asezare);
    // A missing key gives -1. That is refused for the article and quantity columns, while for
    // price, order number and dimensions it means the file has no such column.
    auto coloana = [&ini](const char *Cheie) { return ini.ReadInteger("InfoGeneral", Cheie, -1); };
    const int cId = coloana("Col_IDArticol"), cCant = coloana("Col_Cant"), cPret = coloana("Col_Pret"),
              cNr = coloana("Col_NrCmd"), cD[3] = {coloana("Col_D1"), coloana("Col_D2"), coloana("Col_D3")};
    TXLS_TO_CDS conv;
    auto numeCamp = [](int c) { return "Col_" + IntToStr(c); };
    bool bun = conv.Convert(Fisier);
    if (bun && (cCant == -1 || cId == -1))
    {
        Mesaj("Fisierul de configurari ##" + asezare +
                  " ## nu contine elemente de identificare a coloanelor din fisierul XLS",
              mtInformation);
        bun = false;
    }
    else if (bun && (!conv.Table()->FindField(numeCamp(cId)) || !conv.Table()->FindField(numeCamp(cCant))))
    {
        Mesaj("Fisierul selectat nu respecta structura asteptata", mtError, "Eroare");
        bun = false;
    }
    // Each failure ends here, so a missing column is reported first with its own message and then
    // with this general one.
    if (!bun)
    {
        Mesaj("Nu pot deschide fisierul EXCEL", mtError);
        return false;
    }
    // Only document type 26 starts with empty lists; for other types the entries of this import
    // are added to those already remembered.
    if (FTipDoc == 26)
    {
        ListNepreluate->Clear();
        CantNepreluate.clear();
    }
    TDataSet *t = conv.Table();
    auto celula = [t, &numeCamp](int c)
    {
        // A column that is not configured or not in the file reads as empty. Numar turns that into
        // 0, which leaves the matching filter off.
        TField *f = c < 0 ? nullptr : t->FindField(numeCamp(c));
        return f ? Trim(f->AsString()) : String();
    };
    t->First();
    // the first used row is the header
    if (!t->Eof())
        t->Next();
    for (; !t->Eof(); t->Next())
    {
        const String cod = celula(cId);
        const double cant = Numar(celula(cCant));
        // The filters are set again for each row, before DoPreluareCantitate reads them. A row
        // without a price therefore accepts order lines at any price, whatever the row above asked
        // for.
        glb_PU = Numar(celula(cPret));
        glb_NrCmd = celula(cNr);
        glb_D1 = Numar(celula(cD[0]));
        glb_D2 = Numar(celula(cD[1]));
        glb_D3 = Numar(celula(cD[2]));
        double paritate = 1;
        const int64_t obiect = cod.isEmpty() ? 0 : GetCodObiect(cod, paritate);
        if (obiect < 1 || cant == 0)
            continue;
        // The file counts in the unit of its code: 3 of a pack of 12 become 36 to spread. The
        // variable is changed by the call, which also remembers any remainder because true is
        // passed.
        double rest = cant * paritate;
        DoPreluareCantitate(obiect, rest, true, String());
    }
    return true;
}

std::vector<String> TESelAvizCmd::LiniiNepreluate() const
{
    std::vector<String> r;
    for (int i = 0; i < ListNepreluate->Count(); ++i)
    {
        // The remembered text is an object code written by IntToStr, so it converts back without a
        // check.
        const String den = GetDenumire(StrToInt64(ListNepreluate->Strings(i)), "CODOBIECT", "DENUMIRE", "NARTOBJ");
        const double cant = size_t(i) < CantNepreluate.size() ? CantNepreluate[size_t(i)] : 0;
        r.push_back(den + "   cantitate  " + FormatFloat("0.##", cant));
    }
    return r;
}

namespace selaviz
{
// The controls stay disabled for as long as the object lives, so a loop can move through the rows
// without redrawing the grid, and they return on every exit. The table must not be null and must
// outlive the object.
TInghetat::TInghetat(TDataSet *Tabela) : FTabela(Tabela) { FTabela->DisableControls(); }
TInghetat::~TInghetat() { FTabela->EnableControls(); }
} // namespace selaviz
