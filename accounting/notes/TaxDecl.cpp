// The tax-declaration codes of one document's lines.
#include "accounting/notes/TaxDecl.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <vector>

namespace
{
const QChar CR(13);
const char *const Total = "Total:";
// The numbered parts of the two captions follow the order of ColoaneIntrari and ColoaneIesiri
// below, which also gives the column and sort order of the code table. A column added or moved in
// one place must be changed in the other.
const char *const CaptieIntrari = "1-PlatitorTVA/ 2-TipDoc/ 3-StatComunit/ 4-TipTranz/ 5-TipTVA/ 6-TipSAFT/ "
                                  "7-TVAIncasare/ 8-TipArt/ 9-CotaArtZero/ 10-ProcTVA/ 11-TVANeded";
const char *const CaptieIesiri =
    "1-PlatitorTVA/ 2-StatComunit/ 3-TipTranz/ 4-TipTVA/ 5-TipSAFT/ 6-RivuVI/ 7-TipArt/ 8-CotaArtZero/ 9-ProcTVADoc";
const char *const ColoaneIntrari[] = {"PLATITORTVA", "TIPDOC",      "STATCOMUNIT", "TIPTRANZ",
                                      "TIPTVA",      "TIPSAFT",     "TVAINCASARE", "TIPART",
                                      "COTAARTZERO", "PROCTVA",     "TVANEDED"};
const char *const ColoaneIesiri[] = {"PLATITORTVA", "STATCOMUNIT", "TIPTRANZ",    "TIPTVA",    "TIPSAFT",
                                     "RIVUVI",      "TIPART",      "COTAARTZERO", "PROCTVADOC"};

// One help text per code-table column, with separate wording for the two sides. PCheiaClick
// matches Coloana against the upper-case field name, so entries are written in capitals; a column
// without an entry, such as PROCTVA, gets no remark.
struct Legenda
{
    const char *Coloana, *Intrari, *Iesiri;
};
const Legenda Legende[] = {
    {"PLATITORTVA", "0: nu are cod de TVA; 1: are cod de TVA", "0: nu are cod de TVA; 1: are cod de TVA"},
    {"TIPDOC",
     "04: intrari pers fizice; 05: importuri; 98: 1-intrari facturi, 2-intrari avize, 3-intrari chitante, "
     "9-intrari facturi aviz; 99: the same and 5-importuri",
     ""},
    {"STATCOMUNIT", "0: non UE; 1: UE; 2: RO; 3: cod UE diferit de simbol tara", "0: non UE; 1: UE; 2: RO"},
    {"TIPTRANZ",
     "01 tranzactie interna; 02 achizitie intracomunitara; 03 import servicii; 04 factura de transport taxabila pe "
     "DVI; 05 factura de decontare; 07 borderou de achizitii; 08 fila carnet producator; 09 contract achizitii; 10 "
     "alte documente; 11 arenda",
     "1 tranzactie interna; 2 livrare intracomunitara; 3 export; 4 interna - autofacturare; 5 factura de decontare; "
     "6 monetar"},
    {"TIPTVA",
     "1 taxare normala; 2 taxare inversa; 3 tranzactie triunghiulara; 4 taxare normala Prorata; 5 regim special "
     "(art.1521, 1522)-nu se fol; 6 regim special de scutire art 311 CF; 7 regim special de scutire art 312 CF; 8 "
     "achizitii UE de bunuri cu instalare/montaj; 9 regim special pentru agricultori (art. 315)",
     "01 taxare normala; 02 taxare inversa; 03 tranzactie triunghiulara; 04 locul livrarii/prestarii in afara "
     "Romaniei; 05 intracom.,scutit, cu drept de ded.(lit.a/d); 06 intracom.,scutit, cu drept de ded.(lit.b/c); 07 "
     "regim special de scutire art 311 CF; 08 regim special de scutire art 312 CF; 09 bunuri si servicii art.2781; "
     "10 regim special OSS"},
    {"TIPSAFT", "9: 0 si 1 (380-initiala, 381-Storno); 2: 384-corectie; 3: 389-autofactura",
     "9: 0 si 1 (380-initiala si 381-Storno); 2: 384-corectie; 3: 389-autofact"},
    {"TVAINCASARE", "0: fara bifa; 1: cu bifa", ""},
    {"RIVUVI", "", "0: Nu; 1: Da"},
    {"PROCTVADOC", "",
     "00 TVA 0 la nivel de linie doc; 05, 09, 19, 20, 24: TVA of that percent; 99 indiferent de cota, dar diferit de "
     "0"},
    {"TIPART", "1 serviciu; 8 STOC (0-stoc, 2-mifix); 9 ORICE (0-stoc, 1-serviciu, 2-mifix)",
     "1 serviciu; 8 STOC (0-stoc, 2-mifix); 9 ORICE (0-stoc, 1-serviciu, 2-mifix)"},
    {"COTAARTZERO", "0 cota 0 la niv de art; 1 cota diferita de 0", "0 cota 0 la niv de art; 1 cota diferita de 0"},
    {"TVANEDED", "0 sau null: NU; 1: DA; 2: ProRata; 3: 1/2", ""},
};

// The label of a treasury transaction (type, object); a settlement through an instrument in progress has its own,
// for supplier, client and return lines only.
String EtichetaTrezor(bool Decontare)
{
    // The prefixes end in the first letter of the verb that the SQL text completes: "P" + "lata
    // furnizor" gives "Plata furnizor", and "Decontare p" gives "Decontare plata furnizor". Labels
    // that do not use a prefix are the same in both modes.
    const String d = Decontare ? "Decontare p" : "P", di = Decontare ? "Decontare i" : "I";
    return "CASE WHEN L.TIPTRANZ = 0 THEN CASE L.OBIECTTRANZ WHEN 0 THEN '" + d + "lata furnizor ' WHEN 1 THEN '" +
           d + "lata retur ' WHEN 2 THEN 'Plata angajat ' WHEN 3 THEN 'Plata viramente interne ' WHEN 4 THEN "
           "'Plata direct pe cheltuieli ' WHEN 5 THEN 'Plata datorii / taxe / impozite ' ELSE '' END "
           "ELSE CASE L.OBIECTTRANZ WHEN 0 THEN '" + di + "ncasare client ' WHEN 1 THEN '" + di +
           "ncasare retur ' WHEN 2 THEN 'Incasare angajat ' WHEN 3 THEN 'Incasare viramente interne ' WHEN 4 THEN "
           "'Incasare direct pe venituri ' WHEN 5 THEN 'Incasare imprumuturi / subventii ' WHEN 6 THEN "
           "'Incasare dobanda ' ELSE '' END END";
}

// Writes an amount as an SQL literal for the save block. A null field becomes the word null, and
// the invariant format keeps a decimal point whatever the regional settings are; 12.50 comes out
// as 12.5, with at most seven decimals.
String Numar(TField *f)
{
    if (f->IsNull())
        return "null";
    return FormatFloat("0.#######", f->AsFloat(), TFormatSettings::Invariant());
}

// Writes a code as an SQL literal. Null and blank text both become the word null, so a cleared
// cell is stored as null and not as 0.
String Cod(TField *f)
{
    return f->IsNull() || f->AsString().trimmed().isEmpty() ? String("null") : IntToStr(f->AsLargeInt());
}

// The working month as a single running number: December 2023 is 2023 * 12 + 12 = 24288 and
// January 2024 is 24289, so consecutive months differ by 1 across a year end.
int32_t AnLunaLucru()
{
    const TAnLuna l = fg_AnLuna_Lucru();
    return l.An * 12 + l.Luna;
}

// A server function of the package called inside a query, in the dialect's form.
String Functie(const String &Pachet, const String &Nume, const String &Argumente)
{
    // On PostgreSQL the function is read as a row source named package_function, with an extra
    // NULL as first argument and its value in QUELVAR_RESULT; the outer parentheses make it a
    // scalar that fits inside an expression. The other dialect calls package.function directly.
    if (Quelvar_POSTGRES)
        return "(SELECT " + Pachet + "_" + Nume + ".QUELVAR_RESULT FROM <OWNER>." + Pachet + "_" + Nume + "(NULL, " +
               Argumente + "))";
    return "<OWNER>." + Pachet + "." + Nume + "(" + Argumente + ")";
}
} // namespace

// Groups document types by the query that lists their rows. The result also decides which columns
// can be edited, whether the save writes anything and which kind is passed to
// PKG_SAFT.UpdateTaxDecl. Types 28 and 35 stand for themselves because their rows come from the
// journal, and -1 means a type without rows.
int32_t TFrmTaxDecl::TipDate(int32_t T)
{
    if (T >= 1 && T <= 9)
        return 0;
    if (T == 14 || (T >= 19 && T <= 26))
        return 1;
    if (T == 16)
        return 2;
    if (T == 28 || T == 35)
        return T;
    if (T == 29 || T == 30 || T == 33)
        return 3;
    return -1;
}

// Builds the controls, the three queries and their sources, but opens no query. TipDoc and CodDoc
// are assigned after construction, so whatever depends on them waits for DoShow and Construieste.
TFrmTaxDecl::TFrmTaxDecl(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTaxDecl");
    CreateTitleBar();
    SetCaption("TaxDecl");
    SetPosition(poMainFormCenter);
    SetClientSize(980, 560);
    auto conexiune = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    auto interogare = [](const char *Nume)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetName(Nume);
        q->SetConnection(Qlv32_MainSQLConnection);
        // the rows are edited here and written by the save block, never row by row
        q->SetCachedUpdates(true);
        return q;
    };
    Buffer = interogare("Buffer");
    Find = interogare("Find");
    Tax = interogare("Tax");
    auto sursa = [this](const char *Nume, TDataSet *d)
    {
        auto *s = new TDataSource(this);
        s->SetName(Nume);
        s->SetDataSet(d);
        return s;
    };
    DSBuffer = sursa("DSBuffer", Buffer.get());
    DSFind = sursa("DSFind", Find.get());
    DSTax = sursa("DSTax", Tax.get());

    auto *sus = new TPanel(this);
    sus->SetName("PTop");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(34);
    sus->SetCaption(String());
    BSave = CardButton(this, sus, "BSave", "Salveaza#TaxCode", 4, 4, 150, 26);
    BSave->OnClick = [this](TObject *) { BSaveClick(); };
    BClose = CardButton(this, sus, "BClose", "Esc", 160, 4, 80, 26);
    BClose->SetHint("Iesire#<Esc>");
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);
    pCheia = CardButton(this, sus, "pCheia", CaptieIntrari, 250, 4, 720, 26);
    pCheia->OnClick = [this](TObject *) { PCheiaClick(); };

    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(200);
    jos->SetCaption(String());
    edCheia = new TEdit(this);
    edCheia->SetName("edCheia");
    edCheia->SetParent(jos);
    edCheia->SetAlign(alTop);
    edCheia->SetReadOnly(true);
    // Releasing the mouse after marking a part of the key passes the marked text on, and
    // SelectieCheie looks up the codes that begin with it.
    edCheia->OnMouseUp = [this](TObject *, TMouseButton, TShiftState, int, int) { SelectieCheie(edCheia->SelText()); };
    QlvDBGrid1 = CardGrid(this, jos, DSFind, "QlvDBGrid1", {{"Cod", "Coduri similare"}, {"TAXCODE", "TaxCode"}}, 0, 0,
                          300, 170);
    QlvDBGrid1->SetAlign(alLeft);
    QlvDBGrid1->OnEditButtonClick = [this](TObject *) { CodDinGrila(Find.get()); };
    auto *coduri = new TPanel(this);
    coduri->SetName("PCoduri");
    coduri->SetParent(jos);
    coduri->SetAlign(alClient);
    coduri->SetCaption(String());
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(coduri);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(15);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetDefaultRowHeight(15);
    GTax = new TQlvDBGrid(this);
    GTax->SetName("GTax");
    GTax->SetParent(coduri);
    GTax->SetAlign(alClient);
    GTax->SetDataSource(DSTax);
    GTax->SetFilterGrid(GFilter);
    GTax->OnEditButtonClick = [this](TObject *) { CodDinGrila(Tax.get()); };

    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DSBuffer);
    // A column with Buton set gets an ellipsis button, and its click arrives in
    // GridEditButtonClick, which tells the columns apart by field name. ContSAFT is read-only for
    // typing and is changed through that button.
    auto coloana = [this](const char *Camp, const char *Titlu, int Latime, bool ReadOnly, bool Buton)
    {
        TColumn *c = Grid->Columns()->Add();
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetWidth(Latime);
        c->SetReadOnly(ReadOnly);
        if (Buton)
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        return c;
    };
    coloana("IndexLocal", "#", 30, true, false);
    coloana("Identificator", "Identificator", 300, true, false);
    coloana("Valoare", "Valoare", 90, true, false);
    coloana("ContSAFT", "ContSAFT", 90, true, true);
    coloana("TaxCode", "TaxCode", 70, false, true);
    coloana("TaxBase", "TaxBase", 90, true, false);
    coloana("TaxVal", "TaxVal", 90, true, false);
    // The list holds the three values of the mark. In journal documents 0 also means that the row
    // is not kept: TextSalvare deletes its stored tax or skips the insert.
    TColumn *manual = coloana("Manual", "Manual", 80, false, true);
    manual->PickList()->Add("0=Nu");
    manual->PickList()->Add("1=Da");
    manual->PickList()->Add("2=Informativ");
    coloana("Cheia", "Cheia", 100, true, false)->SetVisible(false);
    Grid->OnEditButtonClick = [this](TObject *) { GridEditButtonClick(); };
    Grid->OnDrawColumnCell = [this](TObject *, const TRect &r, int dc, TColumn *c, TGridDrawState st)
    {
        TCanvas *cv = Grid->Canvas();
        // The totals row is painted in the plain grid colours, so it stands apart from the
        // coloured document rows.
        if (EsteTotal())
        {
            cv->Brush()->SetColor(Grid->Color());
            cv->Font()->SetColor(clBlack);
        }
        else if (Buffer->FieldCount() > 2)
        {
            // Colour follows the third column of the query, which is IndexLocal or CodTaxDecl0
            // depending on the document, so rows with the same value share a colour. Each query in
            // Construieste must keep that number in third place.
            const int64_t i = Buffer->Fields(2)->AsLargeInt();
            // Taking the remainder twice keeps the index in range for negative numbers too: with 5
            // colours, -1 gives -1, then 4, then 4. A plain remainder would read before the start
            // of the array.
            cv->Brush()->SetColor(CuloriCmd[((i % CuloriCmdLen) + CuloriCmdLen) % CuloriCmdLen]);
            // From ContSAFT onwards, an empty cell is painted black, which makes a missing
            // account, code or amount stand out.
            if (dc >= 3 && c && c->Field() && c->Field()->IsNull())
                cv->Brush()->SetColor(clBlack);
        }
        Grid->DefaultDrawColumnCell(r, dc, c, st);
    };
    OnResize = [this](TObject *)
    {
        int vizibile = 0;
        for (int i = 0; i < Grid->Columns()->Count(); ++i)
            vizibile += Grid->Columns()->Items(i)->Visible() ? 1 : 0;
        // Identificator, the column at index 1, keeps its width and the other visible ones share
        // the rest equally, with at least 40 each. With a client width of 970 and eight visible
        // columns, each gets (970 - 330) / 7 = 91.
        if (vizibile > 0)
            for (int i = 0; i < Grid->Columns()->Count(); ++i)
                if (Grid->Columns()->Items(i)->Visible() && i != 1)
                    Grid->Columns()->Items(i)->SetWidth(std::max(40, (Grid->ClientWidth() - 330) / (vizibile - 1)));
    };
    OnCloseQuery = [this](TObject *, bool &CanClose)
    {
        // The question comes up only for a close that is not a save and has changes pending.
        // BSaveClick clears Modificat and sets mrOk, so a saved form closes without asking; No is
        // the default answer and keeps the form open.
        if (ModalResult() != mrOk && Modificat)
            CanClose = MultiLangMsgDlg("Renunti la modificari?", "TaxDecl", mtWarning, taCenter, {mbYes, mbNo}, mbNo,
                                       0) == mrYes;
    };
    // The three sources share one handler. Code that opens a query or sets fields on its own
    // account therefore raises FInSchimbare around the work, or it would be taken for an edit by
    // the user.
    for (TDataSource *s : {DSBuffer, DSFind, DSTax})
        s->OnDataChange = [this](TObject *, TField *f) { DataChange(f); };

    DCCont = new TCardLookup<TDBNCont>(this, "DCCont", DBNCont, &TDBNCont::Make, conexiune,
                                       [](TDBNCont *m) { return m->ViewMic; });
    DCTaxCode = new TCardLookup<TProiectSecDB>(this, "DCTaxCode", ProiectSecDB, &TProiectSecDB::Make, conexiune,
                                               [](TProiectSecDB *m) { return m->ViewTaxCodeSaft; });
}

// The sources belong to the form and outlive the query members, which are destroyed before the
// base class frees its components. The handler is removed first, so that detaching the dataset
// cannot call DataChange on a form being torn down, and then the link to the query is cut.
TFrmTaxDecl::~TFrmTaxDecl()
{
    for (TDataSource *s : {DSBuffer, DSFind, DSTax})
    {
        s->OnDataChange = nullptr;
        s->SetDataSet(nullptr);
    }
}

// Each showing rebuilds the rows for the current TipDoc and CodDoc. The last key selection is
// forgotten as well, so marking the same text again runs the search anew.
void TFrmTaxDecl::DoShow()
{
    TQlvDBEditForm::DoShow();
    Modificat = false;
    Construieste();
    FUltimaSelectie.clear();
}

// Tells whether Buffer stands on the totals row, recognised by its label. The answer concerns the
// current record, so methods that change a row ask it first; a closed Buffer gives false.
bool TFrmTaxDecl::EsteTotal() const
{
    TField *f = Buffer->Active() ? Buffer->FindField("Identificator") : nullptr;
    return f && f->AsString() == Total;
}

// Reopens the rows with FInSchimbare raised, so that events fired by the opening neither set
// Modificat nor mark a row as manual.
void TFrmTaxDecl::DeschideBuffer(const String &Sql)
{
    FInSchimbare = true;
    Buffer->Close();
    Buffer->SetSQLText(Sql);
    Buffer->Open();
    FInSchimbare = false;
}

// Chooses the query by document group, opens it, adapts the grid and appends the totals row. The
// queries differ in tables but agree on the names the rest of the form reads: Identificator,
// Valoare, CodCont, TaxCode, TaxBase, TaxVal, Manual, Cheia, CodTaxDecl and Impozit.
void TFrmTaxDecl::Construieste()
{
    Tip = TipDate(TipDoc);
    const String doc = IntToStr(CodDoc), tip = IntToStr(int64_t(TipDoc));
    const bool cuCheie = Tip == 0 || Tip == 1 || Tip == 2;
    pCheia->SetVisible(cuCheie);
    pCheia->SetCaption(Tip == 0 ? CaptieIntrari : CaptieIesiri);
    // These columns assume that the query names TAXDECL as T and NCONT as N. CODCONT is the value
    // that gets saved, while ContSAFT is its display code; CODTAXDECL is empty for a row without
    // stored tax, and TextSalvare relies on that.
    const String coloaneTax = "T.CODCONT, N.CODSAFT AS ContSAFT, T.TAXCODE, T.TAXBASE, T.TAXVAL, T.MANUAL, T.CHEIA, "
                              "T.CODTAXDECL, 0 AS Modi, N.IMPOZIT";
    String sql;
    if (Tip == 0 || Tip == 1)
    {
        const bool in = Tip == 0;
        const String m = in ? "INTRARI" : "IESIRI", l = in ? "INTRARI1" : "IESIRI1", k = in ? "CODINTR" : "CODIES",
                     k1 = in ? "CODINTR1" : "CODIES1";
        sql = "SELECT O.DENUMIRE AS Identificator, L.PU * L.CANT AS Valoare, L.INDEXLOCAL AS IndexLocal, " +
              coloaneTax + ", L." + k1 + ", I." + k + CR + "FROM <OWNER>." + m + " I JOIN <OWNER>." + l + " L ON L." +
              k + " = I." + k + CR + "LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = L.CODOBIECT" + CR +
              "LEFT JOIN <OWNER>.TAXDECL T ON T.TIPDOC = I.TIPDOC AND T.CODDOC = I." + k + " AND " +
              (in ? "ABS(T.CODDOC1)" : "T.CODDOC1") + " = L." + k1 + CR +
              "LEFT JOIN <OWNER>.NCONT N ON N.CODCONT = T.CODCONT" + CR + "WHERE I." + k + " = " + doc +
              " AND COALESCE(L.TIPLINIE, ' ') NOT IN ('G', 'T')" + CR + "ORDER BY L.INDEXLOCAL";
    }
    else if (Tip == 2)
    {
        // When the constant is absent the value stays 0, and the query below then excludes object
        // 0 instead of a configured article.
        int64_t artIncas = 0;
        if (KConst)
            if (TConstObj *c = KConst->GetConstObj("ArtIncasUlterior", true))
                artIncas = c->AsInteger();
        // PU * CANT is treated as including TVA, so the rate is TVA over the difference: 119 with
        // 19 of TVA gives 100 * 19 / 100 = 19. A zero difference yields 0 and avoids a division by
        // zero. The raw rate then goes through MATCH_TVA_PROC for the working month, and the
        // result is rounded to a whole number.
        const String proc =
            "ROUND(" +
            Functie("PKG_LIST_BASE_UTILS", "MATCH_TVA_PROC",
                    "CASE WHEN L.PU * L.CANT - L.TVA = 0 THEN 0 ELSE 100 * L.TVA / (L.PU * L.CANT - L.TVA) END, " +
                        IntToStr(int64_t(AnLunaLucru()))) +
            ", 0)";
        // These documents show one row per rate rather than per line, so the stored tax is found
        // by the rate itself: CODDOC1 holds 19 for the row "Procent TVA: 19". The grouping must
        // use the same expression as the selected rate.
        sql = "SELECT 'Procent TVA: ' || P.PROC AS Identificator, P.Valoare, T.CODTAXDECL AS CodTaxDecl0, " +
              coloaneTax + ", P.PROC AS CodDoc1, " + doc + " AS CodDoc" + CR + "FROM (SELECT " + proc +
              " AS PROC, SUM(L.CANT * L.PU) AS Valoare FROM <OWNER>.IESIRI1 L WHERE L.CODIES = " + doc +
              " AND COALESCE(L.TIPLINIE, ' ') NOT IN ('G', 'T') AND L.CODOBIECT <> " + IntToStr(artIncas) +
              " GROUP BY " + proc + ") P" + CR + "LEFT JOIN <OWNER>.TAXDECL T ON T.TIPDOC = " + tip +
              " AND T.CODDOC = " + doc + " AND T.CODDOC1 = P.PROC" + CR +
              "LEFT JOIN <OWNER>.NCONT N ON N.CODCONT = T.CODCONT" + CR + "ORDER BY P.PROC";
    }
    else if (Tip == 28 || Tip == 35)
    {
        // A journal entry is linked to its tax by a text made from both accounts and the value,
        // for example <D12D><C34C><V150.5V>. On PostgreSQL the trailing zeros are trimmed, so
        // 150.50 and 150.5 give the same key. The join, the NOT EXISTS test and the inserted CHEIA
        // all depend on this one form; changing it would detach stored rows.
        const String cheie = "'<D' || J.CONTD || 'D><C' || J.CONTC || 'C><V' || " +
                             String(Quelvar_POSTGRES ? "CAST(TRIM_SCALE(J.VALOARE) AS VARCHAR)" : "TO_CHAR(J.VALOARE)") +
                             " || 'V>'";
        // The first half lists the journal entries with their tax, if there is one. The second
        // adds stored taxes whose key matches no current entry of the document, for instance after
        // an amount changed; they show the key as their name and 0 as the mark, so saving deletes
        // them unless the user marks them. CodDoc1 and CodDoc must stay the last two columns,
        // because the insert reads them by position.
        sql = "SELECT J.OBS || ' ' || CD.SIMBOL || '=' || CC.SIMBOL AS Identificator, J.VALOARE AS Valoare, "
              "T.CODTAXDECL AS CodTaxDecl0, T.CODCONT, N.CODSAFT AS ContSAFT, T.TAXCODE, T.TAXBASE, T.TAXVAL, "
              "T.MANUAL, " + cheie + " AS CHEIA, T.CODTAXDECL, 0 AS Modi, N.IMPOZIT, 0 AS CodDoc1, J.CODDOC" + CR +
              "FROM <OWNER>.JURNAL J LEFT JOIN <OWNER>.NCONT CD ON CD.CODCONT = J.CONTD" + CR +
              "LEFT JOIN <OWNER>.NCONT CC ON CC.CODCONT = J.CONTC" + CR + "LEFT JOIN <OWNER>.TAXDECL T ON T.TIPDOC = " +
              tip + " AND T.CODDOC = J.CODDOC AND T.CHEIA = " + cheie + CR +
              "LEFT JOIN <OWNER>.NCONT N ON N.CODCONT = T.CODCONT" + CR + "WHERE J.TIPDOC = " + tip +
              " AND J.CODDOC = " + doc + CR + "UNION ALL" + CR +
              "SELECT T.CHEIA, COALESCE(T.TAXVAL, 0) + COALESCE(T.TAXBASE, 0), T.CODTAXDECL, T.CODCONT, N.CODSAFT, "
              "T.TAXCODE, T.TAXBASE, T.TAXVAL, 0, T.CHEIA, T.CODTAXDECL, 0, N.IMPOZIT, T.CODDOC1, T.CODDOC" + CR +
              "FROM <OWNER>.TAXDECL T LEFT JOIN <OWNER>.NCONT N ON N.CODCONT = T.CODCONT" + CR + "WHERE T.TIPDOC = " +
              tip + " AND T.CODDOC = " + doc + " AND NOT EXISTS (SELECT 1 FROM <OWNER>.JURNAL J WHERE J.TIPDOC = " +
              tip + " AND J.CODDOC = " + doc + " AND " + cheie + " = T.CHEIA)" + CR + "ORDER BY 3";
    }
    else if (Tip == 3)
    {
        // the account of a direct row, by the meaning of the settled obligation
        const String cont =
            "CASE WHEN OS.SEMNIFICATIE IN (800, 801) THEN " +
            String(Quelvar_POSTGRES ? "CAST(NULLIF(" : "TO_NUMBER(") +
            Functie("PKG_CATEGCONST", "GETVALCONSTBYCODE", "OS.ICONT, L.AN, L.LUNA") +
            (Quelvar_POSTGRES ? ", '') AS NUMERIC)" : ")") +
            " WHEN OS.SEMNIFICATIE IN (900, 901, 950, 951) THEN OS.ICONT WHEN OS.SEMNIFICATIE IN (300, 320, 400, 420) "
            "AND OL.SEMNIFICATIE IN (500, 600) THEN " +
            Functie("PKG_TREZOR", "CODCONTCEC", "M.CODBANCA, OL.SEMNIFICATIE, OL.ICONT, L.AN, L.LUNA") + " ELSE " +
            Functie("PKG_GLOBALS", "GET_CONT_CONTABIL_OBLIG",
                    "OS.SEMNIFICATIE, OS.ICONT, CASE WHEN OS.SEMNIFICATIE = 1000 THEN M.CODBANCA ELSE OS.CODPART END") +
            " END";
        // Converts a settled value from the rate of the settled document to the rate of the
        // payment line. A missing or zero rate counts as 1; with rates 5 and 4 the factor is 1.25,
        // so 100 becomes 125.
        const String curs = "(CASE WHEN COALESCE(GS.CURS, 0) = 0 THEN 1 ELSE GS.CURS END / CASE WHEN COALESCE(L.CURS, "
                            "0) = 0 THEN 1 ELSE L.CURS END)";
        // the line's value of one settlement S of an obligation of the document GS
        const auto valoare = [&](const String &S) -> String
        {
            // The order of the cases matters: a line with PLATATVA set takes the TVA part of the
            // settlement as it stands, before the currency is looked at. Otherwise the settled
            // value is used, converted unless the document's MONEDA is 103.
            return "CASE WHEN COALESCE(L.PLATATVA, 0) = 1 THEN " + S + ".DINCARETVA WHEN COALESCE(GS.MONEDA, 0) = 103 "
                   "THEN " + S + ".VALOARE ELSE " + S + ".VALOARE * " + curs + " END";
        };
        // For OBIECTTRANZ 3 the line's own VALDOC is shown when its obligation has exactly one
        // settlement. With several, each row shows its own settled value, or the line total would
        // be repeated on each of them.
        const String val = "CASE WHEN L.OBIECTTRANZ = 3 AND (SELECT COUNT(*) FROM <OWNER>.STINGERE X WHERE "
                           "X.CODSTINGATORPIF = OL.CODOBLIGPIF) = 1 THEN L.VALDOC ELSE " + valoare("S") + " END";
        // the settled document of GS; OL is the obligation settling it
        const auto docStins = [](const String &OL) -> String
        {
            // An advance has no document to name. Otherwise the number and date come from INTRARI
            // for types 1 to 9 or from IESIRI from 10 up; the type test is needed because the same
            // CODDOC may exist in both tables. A dash stands for a document found in neither.
            return "CASE WHEN " + OL + ".SEMNIFICATIE IN (310, 410) THEN 'in avans ' ELSE COALESCE((SELECT "
                   "COALESCE(X.PREFIXDOC, '') || ' ' || X.NRDOC || ' / ' || TO_CHAR(X.DATADOC, 'DD.MM.YYYY') FROM "
                   "<OWNER>.INTRARI X WHERE X.CODINTR = GS.CODDOC AND GS.TIPDOC BETWEEN 1 AND 9), (SELECT "
                   "COALESCE(X.PREFIXDOC, '') || ' ' || X.NRDOC || ' / ' || TO_CHAR(X.DATADOC, 'DD.MM.YYYY') FROM "
                   "<OWNER>.IESIRI X WHERE X.CODIES = GS.CODDOC AND GS.TIPDOC >= 10), '-') END";
        };
        // The chain from payment to settlement, shared by both halves of the union: document,
        // line, its GENERAL record, the obligation it created, and what that obligation settles.
        // These are inner joins, so a line that settles nothing produces no row.
        const String linie = String("FROM <OWNER>.TREZOR M JOIN <OWNER>.TREZOR1 L ON L.CODTREZOR = M.CODTREZOR") + CR +
                             "JOIN <OWNER>.GENERAL G ON G.TIPDOC = M.TIPDOC AND G.CODDOC = L.CODTREZOR1" + CR +
                             "JOIN <OWNER>.OBLIGPIF OL ON OL.CODGENERAL = G.CODGENERAL" + CR +
                             "JOIN <OWNER>.STINGERE S ON S.CODSTINGATORPIF = OL.CODOBLIGPIF" + CR;
        // the row's tax of the settled obligation OS, keyed by the treasury line
        const String randTax = String("JOIN <OWNER>.TAXDECL T ON T.TIPDOC = M.TIPDOC AND T.CODDOC = L.CODTREZOR1 "
                                      "AND T.CODDOC1 = OS.CODOBLIGPIF") +
                               CR + "LEFT JOIN <OWNER>.NCONT N2 ON N2.CODCONT = T.CODCONT" + CR;
        const auto coloane = [](const String &K) -> String
        {
            // K scales the stored tax to the part being paid, and it is returned as FactorK so
            // that TextSalvare can turn an edited amount back to the full one. The account of the
            // tax is N2, while Impozit comes from N, the account named in the label.
            return "L.INDEXLOCAL AS IndexLocal, T.CODCONT, N2.CODSAFT AS ContSAFT, T.TAXCODE, ROUND(T.TAXBASE * " + K +
                   ", 2) AS TAXBASE, ROUND(T.TAXVAL * " + K + ", 2) AS TAXVAL, T.MANUAL, T.CHEIA, T.CODTAXDECL, "
                   "0 AS Modi, N.IMPOZIT, " + K + " AS FactorK, OS.CODOBLIGPIF AS CodDoc1, L.CODTREZOR1 AS CodDoc";
        };
        // A payment of an instrument in progress (500, 600) settles, through it, the invoices with VAT on collection
        // that the instrument settled: each such invoice gets a row for the share of it the instrument covered.
        const String k = "CASE WHEN COALESCE(OS.VALOARE, 0) = 0 THEN 1 ELSE SI.VALOARE / OS.VALOARE END";
        // The first half takes obligations settled directly, with factor 1; the second goes
        // through an instrument to the invoices it settled, with factor k. If the instrument
        // covered 400 of an invoice of 1000, k is 0.4 and a stored TAXVAL of 190 is shown as 76.
        // An invoice obligation of value 0 uses 1 to avoid dividing by zero. Rows with no TAXVAL
        // are left out of both halves, and the outer select lets the union be sorted by column
        // name.
        sql = "SELECT * FROM (SELECT 'Cont ' || COALESCE(N.SIMBOL, '') || ' ' || SUBSTR(" + EtichetaTrezor(false) +
              " || ' ' || " + docStins("OL") + " || CASE WHEN COALESCE(OS.TVAINCASARE, 0) = 1 THEN '(TVA incas)' "
              "ELSE '' END, 1, 100) AS Identificator, " + val + " AS Valoare, " + coloane("1") + CR + linie +
              "JOIN <OWNER>.OBLIGPIF OS ON OS.CODOBLIGPIF = S.CODSTINSPIF" + CR +
              "JOIN <OWNER>.GENERAL GS ON GS.CODGENERAL = OS.CODGENERAL" + CR + randTax +
              "LEFT JOIN <OWNER>.NCONT N ON N.CODCONT = " + cont + CR + "WHERE M.CODTREZOR = " + doc +
              " AND L.TIPTRANZ IN (0, 1) AND COALESCE(T.TAXVAL, 0) <> 0 AND ((M.TIPDOC = 33 AND L.OBIECTTRANZ IN (3, "
              "4)) OR (M.TIPDOC <> 33 AND L.OBIECTTRANZ IN (4, 5, 6)) OR OS.SEMNIFICATIE IN (310, 320, 330, 410, 420, "
              "430) OR COALESCE(OS.TVAINCASARE, 0) = 1)" + CR + "UNION ALL" + CR +
              "SELECT 'Cont ' || COALESCE(N.SIMBOL, '') || ' ' || SUBSTR(" + EtichetaTrezor(true) + " || ' ' || " +
              docStins("OA") + " || '(TVA incas)', 1, 300), " + valoare("SI") + ", " + coloane(k) + CR + linie +
              "JOIN <OWNER>.OBLIGPIF OA ON OA.CODOBLIGPIF = S.CODSTINSPIF AND OA.SEMNIFICATIE IN (500, 600)" + CR +
              "JOIN <OWNER>.STINGERE SI ON SI.CODSTINGATORPIF = OA.CODOBLIGPIF" + CR +
              "JOIN <OWNER>.OBLIGPIF OS ON OS.CODOBLIGPIF = SI.CODSTINSPIF AND COALESCE(OS.TVAINCASARE, 0) = 1" + CR +
              "JOIN <OWNER>.GENERAL GS ON GS.CODGENERAL = OS.CODGENERAL" + CR + randTax +
              "LEFT JOIN <OWNER>.NCONT N ON N.CODCONT = " +
              Functie("PKG_GLOBALS", "GET_CONT_CONTABIL_OBLIG", "OS.SEMNIFICATIE, OS.ICONT, OS.CODPART") + CR +
              "WHERE M.CODTREZOR = " + doc + " AND L.TIPTRANZ IN (0, 1) AND L.OBIECTTRANZ IN (0, 1) AND "
              "COALESCE(T.TAXVAL, 0) <> 0) R" + CR + "ORDER BY CodDoc, IndexLocal, Identificator";
    }
    else
        // a type without rows: the grid keeps its columns and shows nothing
        sql = "SELECT CAST(NULL AS VARCHAR(300)) AS Identificator, 0 AS Valoare, 0 AS IndexLocal, " + coloaneTax +
              ", 0 AS CodDoc1, 0 AS CodDoc FROM <OWNER>.TAXDECL T LEFT JOIN <OWNER>.NCONT N ON N.CODCONT = T.CODCONT "
              "WHERE 1 = 0";
    DeschideBuffer(sql);
    // Amounts can be typed for journal and treasury documents. For the other groups the two
    // columns stay read-only, though choosing a tax code can still recalculate TaxBase.
    const bool editabile = Tip == 28 || Tip == 35 || Tip == 3;
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
    {
        TColumn *c = Grid->Columns()->Items(i);
        if (c->FieldName() == "TaxBase" || c->FieldName() == "TaxVal")
            c->SetReadOnly(!editabile);
        if (c->FieldName() == "Manual")
            c->SetVisible(Tip != 2);
        // These queries return no IndexLocal, so the first column is bound to the number they do
        // return. The renaming is one-way, which is enough because DoTaxDecl creates a new form
        // for each document.
        if (c->FieldName() == "IndexLocal" && (Tip == 28 || Tip == 35 || Tip == 2))
            c->SetFieldName("CodTaxDecl0");
    }
    // Rows grouped by rate are for viewing: the grid is locked and saving is disabled.
    Grid->SetReadOnly(Tip == 2);
    BSave->SetEnabled(Tip != 2);
    // the totals row lives in the grid only: the save skips it
    double v = 0, b = 0, t = 0;
    // The sums are taken before the totals row is appended, so it is not counted in itself. An
    // empty amount adds 0.
    for (Buffer->First(); !Buffer->Eof(); Buffer->Next())
    {
        v += Buffer->FieldByName("Valoare")->AsFloat();
        b += Buffer->FieldByName("TaxBase")->AsFloat();
        t += Buffer->FieldByName("TaxVal")->AsFloat();
    }
    FInSchimbare = true;
    // Fields that come from joins or expressions may be read-only, so they are unlocked before the
    // totals row and later edits write to them. FInSchimbare stays raised until the row is posted,
    // otherwise filling it would count as a user's change.
    for (int i = 0; i < Buffer->FieldCount(); ++i)
        Buffer->Fields(i)->SetReadOnly(false);
    Buffer->Append();
    Buffer->FieldByName("Identificator")->SetAsString(Total);
    Buffer->FieldByName("Valoare")->SetAsFloat(v);
    Buffer->FieldByName("TaxBase")->SetAsFloat(b);
    Buffer->FieldByName("TaxVal")->SetAsFloat(t);
    Buffer->Post();
    Buffer->First();
    FInSchimbare = false;
    Modificat = false;
}

// Turns a change of any field other than Manual into a manual row. Calls without a field, such as
// a move to another record, are ignored, and so is anything done while FInSchimbare is raised.
void TFrmTaxDecl::DataChange(TField *Field)
{
    if (!Field || FInSchimbare)
        return;
    Modificat = true;
    // the mark itself chosen from its list stays as chosen
    if (SameText(Field->FieldName(), "Manual"))
        return;
    // Setting Manual fires this handler again; the flag makes that inner call return at once. The
    // row is left in edit state, and TextSalvare posts it if nothing else has.
    FInSchimbare = true;
    if (Buffer->Active() && !EsteTotal())
    {
        if (Buffer->State() != dsEdit && Buffer->State() != dsInsert)
            Buffer->Edit();
        Buffer->FieldByName("Manual")->SetAsInteger(1);
    }
    FInSchimbare = false;
}

// Puts a tax code chosen in the lookup on the current row. FInSchimbare is not raised here, so
// DataChange marks the row as manual and records the change. Choosing the code already present
// does nothing and leaves the mark as it was.
void TFrmTaxDecl::AlegeCod(int64_t Cod, double ProcTaxa)
{
    if (EsteTotal() || Buffer->FieldByName("TaxCode")->AsLargeInt() == Cod)
        return;
    Buffer->Edit();
    Buffer->FieldByName("TaxCode")->SetAsLargeInt(Cod);
    // For an account flagged as Impozit the base is worked back from the tax: TaxVal 19 at 19
    // percent gives 19 / 0.19 = 100. A rate of zero is skipped, since it would divide by zero, and
    // TaxBase then stays as it is.
    if (Buffer->FieldByName("Impozit")->AsInteger() == 1 && std::fabs(ProcTaxa) > 1e-12)
        Buffer->FieldByName("TaxBase")->SetAsFloat(
            QlvRound(Buffer->FieldByName("TaxVal")->AsFloat() / (ProcTaxa / 100), 2));
}

// The button takes the manual mark off: 1 becomes 0, while 0 and 2 are left alone. The change is
// made under FInSchimbare, so Modificat has to be set by hand.
void TFrmTaxDecl::ManualClick()
{
    if (EsteTotal() || Buffer->FieldByName("Manual")->AsInteger() != 1)
        return;
    FInSchimbare = true;
    Buffer->Edit();
    Buffer->FieldByName("Manual")->SetAsInteger(0);
    FInSchimbare = false;
    Modificat = true;
}

// Routes the ellipsis button by column: Manual clears the mark, TaxCode opens the list of tax
// codes, and the remaining button column, ContSAFT, opens the list of accounts. The totals row is
// refused before any of this.
void TFrmTaxDecl::GridEditButtonClick()
{
    TColumn *c = Grid->SelectedIndex() >= 0 && Grid->SelectedIndex() < Grid->Columns()->Count()
                     ? Grid->Columns()->Items(Grid->SelectedIndex())
                     : nullptr;
    if (!c || EsteTotal())
        return;
    if (c->FieldName() == "Manual")
    {
        ManualClick();
        return;
    }
    const bool cod = c->FieldName() == "TaxCode";
    TQlvDBDataConnection *dc = cod ? DCTaxCode : DCCont;
    if (!dc->EnsureConnected())
        return;
    TQlvDBDataViewProps *p = GetDataViewProps(dc->DataSet());
    QChar key(13);
    // The search starts from the value already on the row. For an account that is CodCont, which
    // the grid does not show, because ContSAFT is just its display code. Any result other than 1
    // leaves the row untouched.
    const int64_t curent = Buffer->FieldByName(cod ? "TaxCode" : "CodCont")->AsLargeInt();
    if (!p || p->ShowSearch(key, Grid, 0, curent, 0) != 1)
        return;
    TDataSet *v = dc->DataSet();
    if (cod)
        AlegeCod(v->FieldByName("COD")->AsLargeInt(), v->FieldByName("PROCTAXA")->AsFloat());
    else
    {
        // CodCont is what the save writes; ContSAFT is refreshed beside it so that the grid agrees
        // with the new account. Both assignments reach DataChange, which marks the row as manual.
        Buffer->Edit();
        Buffer->FieldByName("CodCont")->SetAsLargeInt(v->FieldByName("CodCont")->AsLargeInt());
        if (TField *s = v->FindField("CODSAFT"))
            Buffer->FieldByName("ContSAFT")->SetValue(s->AsVariant());
    }
}

// The document types for which the code table and the search by key are available. This is
// narrower than the groups of TipDate: type 14 shares a group with 19 to 26 but is not accepted
// here.
bool TFrmTaxDecl::CuTabelCoduri() const
{
    return (TipDoc >= 1 && TipDoc <= 9) || TipDoc == 16 || (TipDoc >= 19 && TipDoc <= 26);
}

// Loads the table of code combinations for the document's direction and rebuilds its grid. Filters
// left from an earlier load are cancelled while Tax is still open, because the new columns may not
// be the ones they were set on.
void TFrmTaxDecl::PCheiaClick()
{
    if (!CuTabelCoduri())
        return;
    const bool in = Tip == 0;
    if (Tax->Active())
        GTax->CalcelAllFilters();
    // One list serves both the select and the sort, so rows are ordered by the parts of the key
    // from left to right, with TAXA last.
    String coloane;
    for (const char *c : in ? std::vector<const char *>(std::begin(ColoaneIntrari), std::end(ColoaneIntrari))
                            : std::vector<const char *>(std::begin(ColoaneIesiri), std::end(ColoaneIesiri)))
        coloane += String(coloane.isEmpty() ? "" : ", ") + c;
    FInSchimbare = true;
    Tax->Close();
    Tax->SetSQLText("SELECT " + coloane + ", TAXA AS TAXCODE FROM QLVADMIN.TAXCODE_" + (in ? "I" : "E") +
                    " ORDER BY " + coloane + ", TAXA");
    Tax->Open();
    FInSchimbare = false;
    GTax->Columns()->Clear();
    for (int i = 0; i < Tax->FieldCount(); ++i)
    {
        TQlvDBColumn *c = dynamic_cast<TQlvDBColumn *>(GTax->Columns()->Add());
        const String camp = UpperCase(Tax->Fields(i)->FieldName());
        c->SetFieldName(Tax->Fields(i)->FieldName());
        c->Title()->SetCaption(camp);
        // The help text is taken from the side in use, because the same column can have different
        // meanings: TIPTRANZ has one list of values for INTRARI and another for IESIRI.
        for (const Legenda &l : Legende)
            if (camp == l.Coloana)
                c->SetObservatii(in ? l.Intrari : l.Iesiri);
        if (camp == "TAXCODE")
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
}

// Searches for codes that start with the marked part of the key. A leading '-' or '=' picked up
// with the selection is dropped, so "-12" searches for "12%". An empty selection or the same one
// as last time runs no query.
void TFrmTaxDecl::SelectieCheie(const String &Selectie)
{
    if (!CuTabelCoduri())
        return;
    String s = Selectie.trimmed();
    if (!s.isEmpty() && (s[0] == QChar('-') || s[0] == QChar('=')))
        s = Copy(s, 2, Length(s)).trimmed();
    if (s.isEmpty() || s == FUltimaSelectie)
        return;
    FUltimaSelectie = s;
    FInSchimbare = true;
    Find->Close();
    Find->SetSQLText(String("SELECT COD, TAXA AS TAXCODE FROM QLVADMIN.TAXCODE_") + (Tip == 0 ? "I" : "E") +
                     " WHERE COD LIKE :s ORDER BY COD");
    Find->ParamByName("s").SetAsString(s + "%");
    Find->Open();
    FInSchimbare = false;
    // In the code table the columns other than TAXCODE become read-only; TAXCODE is the one that
    // carries the button for taking over a code.
    for (int i = 0; i < GTax->Columns()->Count(); ++i)
        GTax->Columns()->Items(i)->SetReadOnly(UpperCase(GTax->Columns()->Items(i)->FieldName()) != "TAXCODE");
}

// Copies the code from the current row of either lookup grid to the current document row. Codes
// below 1 are refused, which also covers an empty field. Unlike AlegeCod it posts at once, sets
// the mark itself under FInSchimbare and does not recalculate TaxBase.
void TFrmTaxDecl::CodDinGrila(TDataSet *Sursa)
{
    if (!Sursa->Active() || Sursa->IsEmpty() || EsteTotal())
        return;
    const int64_t cod = Sursa->FieldByName("TAXCODE")->AsLargeInt();
    if (cod < 1)
        return;
    FInSchimbare = true;
    Buffer->Edit();
    Buffer->FieldByName("TaxCode")->SetAsLargeInt(cod);
    Buffer->FieldByName("Manual")->SetAsInteger(1);
    Buffer->Post();
    FInSchimbare = false;
    Modificat = true;
}

// Builds the SQL block that stores the rows and returns an empty text when there is nothing to
// write. It sends nothing itself; BSaveClick runs the block.
String TFrmTaxDecl::TextSalvare()
{
    const bool jurnal = Tip == 28 || Tip == 35;
    // Treasury rows show the stored amounts times their factor, rounded: an amount left as shown keeps the stored
    // one, a changed one is stored divided by the factor.
    const auto Stocat = [this](const char *Coloana, const String &Aratat) -> String
    {
        TField *k = Buffer->FindField("FactorK");
        if (!k || Aratat == "null")
            return Aratat;
        // With a factor of 0 the shown amount cannot be divided back, so the column is assigned to
        // itself and the stored value stays.
        if (k->AsFloat() == 0)
            return Coloana;
        const String f = FormatFloat("0.###############", k->AsFloat(), TFormatSettings::Invariant());
        // With 190 stored and a factor of 0.4 the row shows 76. Left alone, ROUND(190 * 0.4, 2)
        // still equals 76 and 190 is kept exactly; changed to 80, it is stored as 80 / 0.4 = 200.
        // Dividing every time would let rounding creep into amounts nobody touched.
        return "CASE WHEN ROUND(" + String(Coloana) + " * " + f + ", 2) = " + Aratat + " THEN " + Coloana + " ELSE " +
               Aratat + " / " + f + " END";
    };
    // A row still being edited is posted first, so the loop below reads its latest values.
    if (Buffer->State() == dsEdit || Buffer->State() == dsInsert)
        Buffer->Post();
    // Journal documents go on even without changes, because their stored rows with mark 0 or no
    // tax code must still be deleted. The other groups write only after a change, and a type
    // without rows writes nothing.
    if (Tip < 0 || (!jurnal && !Modificat))
        return String();
    String bloc;
    const TBookmark semn = Buffer->GetBookmark();
    for (Buffer->First(); !Buffer->Eof(); Buffer->Next())
    {
        if (EsteTotal())
            continue;
        const String baza = Numar(Buffer->FieldByName("TaxBase")), val = Numar(Buffer->FieldByName("TaxVal")),
                     cont = Cod(Buffer->FieldByName("CodCont")), cod = Cod(Buffer->FieldByName("TaxCode"));
        const int64_t manual = Buffer->FieldByName("Manual")->AsLargeInt();
        const int64_t codTax = Buffer->FieldByName("CodTaxDecl")->AsLargeInt();
        // A journal row is worth keeping when it carries a mark other than 0 and a tax code. An
        // empty mark or code reads as 0 and fails the test.
        const bool pastreaza = manual != 0 && Buffer->FieldByName("TaxCode")->AsLargeInt() != 0;
        // A stored row is updated, except that a journal row not worth keeping is deleted. A row
        // without stored tax is inserted for journal documents that pass the test; in the other
        // groups it is skipped, so this block creates no new tax for them.
        if (codTax >= 1)
        {
            if (!jurnal || pastreaza)
                bloc += "UPDATE <OWNER>.TAXDECL SET CODCONT = " + cont + ", TAXCODE = " + cod + ", TAXBASE = " +
                        Stocat("TAXBASE", baza) + ", TAXVAL = " + Stocat("TAXVAL", val) + ", MANUAL = " +
                        IntToStr(manual) + " WHERE CODTAXDECL = " + IntToStr(codTax) + ";" + CR;
            else
                bloc += "DELETE FROM <OWNER>.TAXDECL WHERE CODTAXDECL = " + IntToStr(codTax) + ";" + CR;
        }
        else if (jurnal && pastreaza)
        {
            // CodDoc and CodDoc1 are read as the last and the last but one field, which ties this
            // insert to the column order of the journal query. The key is stored with the row so
            // that the next opening finds its journal entry again.
            const int n = Buffer->FieldCount();
            bloc += "INSERT INTO <OWNER>.TAXDECL (CODTAXDECL, TIPDOC, CODDOC, CODDOC1, CODCONT, TAXCODE, TAXBASE, "
                    "TAXVAL, MANUAL, ANLUNA, CHEIA) VALUES (" +
                    String(Quelvar_POSTGRES ? "NEXTVAL('<OWNER>.SEQ_TAXDECL_CODTAXDECL')"
                                            : "<OWNER>.SEQ_TAXDECL_CODTAXDECL.NEXTVAL") +
                    ", " + IntToStr(int64_t(TipDoc)) + ", " + IntToStr(Buffer->Fields(n - 1)->AsLargeInt()) + ", " +
                    IntToStr(Buffer->Fields(n - 2)->AsLargeInt()) + ", " + cont + ", " + cod + ", " + baza + ", " +
                    val + ", 1, " + IntToStr(int64_t(AnLunaLucru())) + ", " +
                    QuotedStr(Buffer->FieldByName("Cheia")->AsString()) + ");" + CR;
        }
    }
    Buffer->GotoBookmark(semn);
    if (bloc.isEmpty())
        return String();
    // The statements go out as one block that ends with the commit text, so the document's rows
    // are sent in a single call.
    return "begin" + String(CR) + bloc + SQL_COMMIT() + CR + "end;";
}

// Stores the rows and closes the form with mrOk, also when there was nothing to write. If a
// statement throws, the lines that clear Modificat and set the result are not reached, so the
// changes still count as unsaved.
void TFrmTaxDecl::BSaveClick()
{
    const String bloc = TextSalvare();
    if (!bloc.isEmpty())
        Qlv32_MainSQLConnection->ExecuteDirect(bloc);
    // The procedure runs after the block, so it works on the rows just written. Its kind is the
    // group number from TipDate; journal documents, whose group is 28 or 35, do not call it.
    if (Tip >= 0 && Tip <= 3 && (Modificat || !bloc.isEmpty()))
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName("PKG_SAFT.UpdateTaxDecl");
        sp.ParamByName("pkind").SetAsInteger(Tip);
        sp.ParamByName("pcoddoc").SetAsLargeInt(CodDoc);
        sp.ExecProc();
    }
    Modificat = false;
    SetModalResult(mrOk);
}

// Shows the form for one document and returns true only when it was closed through saving. TipDoc
// and CodDoc must be set before ShowModal, because DoShow builds the query from them.
bool DoTaxDecl(int32_t TipDoc, int64_t CodDoc)
{
    std::unique_ptr<TFrmTaxDecl> f(new TFrmTaxDecl(Application));
    f->TipDoc = TipDoc;
    f->CodDoc = CodDoc;
    return f->ShowModal() == mrOk;
}
