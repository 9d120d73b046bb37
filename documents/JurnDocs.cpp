/*
 * Finds the documents whose accounting entries a change would touch, shows them, and marks them on
 * the server once the user accepts. The SetDirty functions build a query and hand it to Marcheaza,
 * which opens the window through WannaChangeConta and then calls the marking procedure. The same
 * window, after AfiseazaExpertizari, lists and repairs expertise records of a chosen analysis. The
 * last part compares document lines before and after an edit, vets price changes and rebuilds
 * average prices month by month. The months come from g_AnLuna and are compared as year * 12 +
 * month.
 */
#include "documents/JurnDocs.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "accounting/expertise/NExpertDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NMacheteDB.h"
#include "lists/ListDirtyDocs.h"
#include "lists/ListUtils.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <memory>

// Raised by WannaChangeConta while its window is open and lowered again on every way out of it,
// exceptions included.
bool JurnDocs_SkipSOLVE_OBINV = false;

namespace
{
using qlvtools::CallFunc;
using qlvtools::CallProc;

uint16_t Mesaj(const String &Msg, TMsgDlgType Tip, TMsgDlgButtons Butoane, TMsgDlgBtn Implicit,
               const String &Titlu = String())
{
    return MultiLangMsgDlg(Msg, Titlu, Tip, taCenter, Butoane, Implicit, 0);
}

// Codes and month numbers enter the SQL text through here; an integer can bring nothing but digits
// and a sign, so no quoting is needed.
String N(int64_t v)
{
    return IntToStr(v);
}

// Months are counted as year * 12 + month, so March 2024 is 24291 and ranges across years compare
// as plain integers. Without the period holder the result is 0.
int64_t MaximLuna()
{
    if (!g_AnLuna)
        return 0;
    return int64_t(g_AnLuna->Maxim().An) * 12 + g_AnLuna->Maxim().Luna;
}

int64_t LucruLuna()
{
    if (!g_AnLuna)
        return 0;
    return int64_t(g_AnLuna->Lucru().An) * 12 + g_AnLuna->Lucru().Luna;
}

String NumeDoc(const char *Alias)
{
    return SQL_DecodeTipdoc(String(Alias) + ".TIPDOC") + " AS NumeDoc";
}

// The distinct affected documents of the journal table over a condition on its rows
String SelectJurnal(const String &Tabela, const String &Conditie, int64_t Start, int64_t Fin)
{
    // Conditie stands in its own parentheses because callers pass conditions joined by OR; without
    // them the second half would escape the month range. DISTINCT folds the many entries of one
    // document into one row. The column order matters: callers sort with ORDER BY 3, 2, that is by
    // date and then by type.
    return "SELECT DISTINCT J.CODDOC AS CodDoc, J.TIPDOC AS TipDoc, J.DATADOC AS DataDoc, J.DOCUMENT AS Document, "
           "J.OBS AS Obs, S.DEN_SUBUNIT AS Den_Subunit, " +
           NumeDoc("J") + " FROM <OWNER>." + Tabela +
           " J JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = J.SUBUNITATEA WHERE J.AN * 12 + J.LUNA BETWEEN " + N(Start) +
           " AND " + N(Fin) + " AND (" + Conditie + ")";
}

// Selects stock documents by header, keeping those with at least one line of the article CodBaza;
// EXISTS avoids one row per matching line. The columns must keep the order and kinds of
// SelectJurnal, since Selectie joins both with UNION ALL. Lista must be a ready parenthesised list
// from JurnalShortSQLList.
String SelectStoc(const String &Antet, const String &Linii, const String &Cheie, bool AreSerie, int64_t CodBaza,
                  const String &Lista, int64_t Start, int64_t Fin)
{
    // The series column is named only where AreSerie is set; Selectie clears it for TRANSF. Each
    // part of the document label goes through COALESCE, as a single NULL would turn the whole
    // concatenation into NULL.
    const String serie = AreSerie ? "COALESCE(H.SERIADOC, '') || " : String();
    return "SELECT DISTINCT H." + Cheie + " AS CodDoc, H.TIPDOC AS TipDoc, H.DATADOC AS DataDoc, "
           "COALESCE(H.PREFIXDOC, '') || '=' || " + serie + "COALESCE(H.NRDOC::text, '') || '/' || "
           "COALESCE(H.DATADOC::text, '') AS Document, H.OBS AS Obs, S.DEN_SUBUNIT AS Den_Subunit, " +
           NumeDoc("H") + " FROM <OWNER>." + Antet + " H JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = "
           "H.SUBUNITATEA WHERE H.TIPDOC IN " + Lista + " AND H.AN * 12 + H.LUNA BETWEEN " + N(Start) + " AND " +
           N(Fin) + " AND EXISTS (SELECT 1 FROM <OWNER>." + Linii + " L WHERE L." + Cheie + " = H." + Cheie +
           " AND L.CODOBIECT = " + N(CodBaza) + ")";
}

const int64_t BazaArticol = 200;

// The journal selection, extended for an article with the stock documents of the short-journal types
String Selectie(const String &Tabela, const String &Conditie, int64_t Start, int64_t Fin, int64_t TipBaza,
                int64_t CodBaza)
{
    const String jurnal = SelectJurnal(Tabela, Conditie, Start, Fin);
    String lista;
    // Stock documents are added only for an article base and only when the constants are loaded;
    // an empty or refused type list leaves the journal selection alone.
    if (TipBaza == BazaArticol && KConst)
        lista = JurnalShortSQLList(KConst->GetJurnalShort());
    if (lista.isEmpty())
        return jurnal + " ORDER BY 3, 2";
    // The union is wrapped as X so that one sort by column name covers all four selects.
    return "SELECT * FROM (" + jurnal + " UNION ALL " +
           SelectStoc("IESIRI", "IESIRI1", "CODIES", true, CodBaza, lista, Start, Fin) + " UNION ALL " +
           SelectStoc("INTRARI", "INTRARI1", "CODINTR", true, CodBaza, lista, Start, Fin) + " UNION ALL " +
           SelectStoc("TRANSF", "TRANSF1", "CODTRANSF", false, CodBaza, lista, Start, Fin) +
           ") X ORDER BY DataDoc, TipDoc";
}

// The common course: find, show, and on acceptance run the marking procedure. Inainte runs before the window
// whatever the answer (the must-save form); with it the procedure after acceptance is not called.
bool Marcheaza(const String &Sql, const String &SimbolConst, const String &Procedura,
               const std::vector<qlvtools::Arg> &Argumente, const String &Inainte = String())
{
    // With no affected document the result is true at once: no window opens and neither procedure
    // runs. False means that the user refused, and the caller should not go on with its change.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    {
        // The hourglass lives in its own block so that it ends before a window can open.
        THourGlass c;
        q.Open();
    }
    if (q.IsEmpty())
        return true;
    if (!Inainte.isEmpty())
    {
        // This call comes before the question, so its marks are already made when the user
        // answers, and a refusal does not take them back here.
        THourGlass c;
        CallProc(Inainte, Argumente);
    }
    if (!WannaChangeConta(&q, SimbolConst))
        return false;
    if (Inainte.isEmpty())
    {
        THourGlass c;
        CallProc(Procedura, Argumente);
    }
    return true;
}

// A final month of 0 stands for the highest month of the period holder; other values pass
// unchanged.
int64_t Fin(int64_t aAnLunaFin)
{
    return aAnLunaFin == 0 ? MaximLuna() : aAnLunaFin;
}

// Builds the condition for one side of an entry: s is the column suffix, D or C, put in both
// places of %1. For D, 200 and 15 it gives (J.TIPBAZAD = 200 AND J.CODBAZAD = 15).
String Latura(const char *s, int64_t TipBaza, int64_t CodBaza)
{
    return String("(J.TIPBAZA%1 = %2 AND J.CODBAZA%1 = %3)").arg(s).arg(N(TipBaza)).arg(N(CodBaza));
}
} // namespace

// Turns the comma-separated document types of a constant into an SQL list for IN, or returns an
// empty string when the text is empty or holds anything unexpected. Callers must test for the
// empty result before putting it after IN.
String JurnalShortSQLList(const String &JurnalShort)
{
    String s = JurnalShort.trimmed();
    if (s.isEmpty())
        return String();
    // whole numbers separated by commas, or the NULL of a missing row; anything else never reaches the SQL
    bool bun = true;
    for (const String &p : s.split(','))
    {
        const String t = p.trimmed();
        if (t.isEmpty() || t.compare("NULL", Qt::CaseInsensitive) == 0)
            continue;
        // The second test refuses digits of other scripts, which isDigit accepts as well. One bad
        // character rejects the whole list instead of dropping a single item.
        for (QChar ch : t)
            if (!ch.isDigit() || ch.unicode() > '9')
                bun = false;
    }
    if (!bun)
        return String();
    // The leading 0 gives the list a first item whatever follows. For "1, 2" the text becomes
    // ",1,2", then "(0,1,2", then "(0,1,2,", and the last comma is replaced by the bracket:
    // "(0,1,2)". A text of just "," ends as "(0)".
    s.remove(' ');
    if (!s.startsWith(','))
        s = "," + s;
    s = "(0" + s;
    if (!s.endsWith(','))
        s += ",";
    s[s.length() - 1] = ')';
    return s;
}

// An account counts as touched when it stands on the debit or the credit side. The month range
// given to the procedure is the one used for the list, so what is marked matches what the user
// saw.
bool SetDirtyCont(int64_t aCont, int64_t aAnLunaStart, int64_t aAnLunaFin)
{
    const int64_t fin = Fin(aAnLunaFin);
    return Marcheaza(SelectJurnal("JURNAL", "J.CONTD = " + N(aCont) + " OR J.CONTC = " + N(aCont), aAnLunaStart, fin) +
                         " ORDER BY 3, 2",
                     "?", "PKG_JURNAL.SetDirty_Cont", {aCont, aAnLunaStart, fin});
}

// Both the base and the descriptor must match on the same side of the entry; a base on debit with
// the descriptor on credit does not count.
bool SetDirtyJurn(int64_t aTipBaza, int64_t aCodBaza, int64_t aTipCont, int64_t aCodDescr, int64_t aAnLunaStart,
                  int64_t aAnLunaFin)
{
    const int64_t fin = Fin(aAnLunaFin);
    auto latura = [&](const char *s)
    {
        return "(" + Latura(s, aTipBaza, aCodBaza) +
               String(" AND J.TIPCONT%1 = %2 AND J.CODDESCR%1 = %3)").arg(s).arg(N(aTipCont)).arg(N(aCodDescr));
    };
    return Marcheaza(Selectie("JURNAL1", latura("D") + " OR " + latura("C"), aAnLunaStart, fin, aTipBaza, aCodBaza),
                     "?", "PKG_JURNAL.SetDirtyJurn", {aTipBaza, aCodBaza, aTipCont, aCodDescr, aAnLunaStart, fin});
}

bool SetDirtyTipDoc(int64_t aTipDoc, int64_t aAnLunaStart, int64_t aAnLunaFin)
{
    const int64_t fin = Fin(aAnLunaFin);
    return Marcheaza(SelectJurnal("JURNAL1", "J.TIPDOC = " + N(aTipDoc), aAnLunaStart, fin) + " ORDER BY 3, 2", "?",
                     "PKG_JURNAL.SetDirtyTipDoc", {aTipDoc, aAnLunaStart, fin});
}

// The only marking function whose caller chooses the constant symbol. With "CMifix" the
// SetDirtyBaza2 procedure runs before the window and SetDirtyBaza is not called, not even after
// acceptance; with another symbol only SetDirtyBaza runs, after acceptance.
bool SetDirtyBaza(int64_t aTipBaza, int64_t aCodBaza, int64_t aAnLunaStart, int64_t aAnLunaFin,
                  const String &SimbolConst)
{
    const int64_t fin = Fin(aAnLunaFin);
    const String cond = Latura("D", aTipBaza, aCodBaza) + " OR " + Latura("C", aTipBaza, aCodBaza);
    const bool mifix = SimbolConst == "CMifix";
    return Marcheaza(Selectie("JURNAL1", cond, aAnLunaStart, fin, aTipBaza, aCodBaza), SimbolConst,
                     "PKG_JURNAL.SetDirtyBaza", {aTipBaza, aCodBaza, aAnLunaStart, fin},
                     mifix ? String("PKG_JURNAL.SetDirtyBaza2") : String());
}

bool SetDirtyICont(int64_t aTipCont, int64_t aCodDescr, int64_t aICont, int64_t aAnLunaStart, int64_t aAnLunaFin)
{
    const int64_t fin = Fin(aAnLunaFin);
    auto latura = [&](const char *s)
    {
        String c = String("J.TIPCONT%1 = %2 AND J.ICONT%1 = %3").arg(s).arg(N(aTipCont)).arg(N(aICont));
        // A descriptor of -1 means any descriptor: the condition is left out of the list, while
        // the procedure still receives the -1.
        if (aCodDescr != -1)
            c += String(" AND J.CODDESCR%1 = %2").arg(s).arg(N(aCodDescr));
        return "(" + c + ")";
    };
    return Marcheaza(SelectJurnal("JURNAL1", latura("D") + " OR " + latura("C"), aAnLunaStart, fin) + " ORDER BY 3, 2",
                     "?", "PKG_JURNAL.SetDirtyICont", {aTipCont, aCodDescr, aICont, aAnLunaStart, fin});
}

bool SetDirtyDescr(int64_t aTipCont, int64_t aCodDescr, int64_t aAnLunaStart, int64_t aAnLunaFin)
{
    const int64_t fin = Fin(aAnLunaFin);
    auto latura = [&](const char *s)
    { return String("(J.TIPCONT%1 = %2 AND J.CODDESCR%1 = %3)").arg(s).arg(N(aTipCont)).arg(N(aCodDescr)); };
    return Marcheaza(SelectJurnal("JURNAL1", latura("D") + " OR " + latura("C"), aAnLunaStart, fin) + " ORDER BY 3, 2",
                     "?", "PKG_JURNAL.SetDirtyDescriptor", {aTipCont, aCodDescr, aAnLunaStart, fin});
}

// ---- the affected-documents window ----

TFormJurnDocs::TFormJurnDocs(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FormJurnDocs");
    // The title bar first, so that it stays above the panel aligned to the top.
    CreateTitleBar();
    CreateLabelInfo();
    SetCaption("Atentie !");
    SetPosition(poMainFormCenter);
    SetClientSize(760, 420);
    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetAlign(alTop);
    PTop->SetHeight(44);
    PTop->SetCaption(String());
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(PTop);
    Image1->SetAlign(alLeft);
    Image1->SetWidth(40);
    LDocs = new TLabel(this);
    LDocs->SetName("LDocs");
    LDocs->SetParent(PTop);
    LDocs->SetAlign(alClient);
    LDocs->SetLayout(tlCenter);
    LDocs->SetCaption("Documente a caror contabilitate e afectata de aceasta modificare ");
    PButoane = new TPanel(this);
    PButoane->SetName("PButoane");
    PButoane->SetParent(PTop);
    PButoane->SetAlign(alRight);
    PButoane->SetWidth(200);
    PButoane->SetCaption(String());
    // Buttons other than mrNone close the modal window with their own result, and WannaChangeConta
    // takes mrOk as acceptance. BSalvez and BOk therefore share mrOk, and the caller shows
    // whichever suits its purpose.
    auto buton = [this](const char *Name, const char *Caption, int Kind, TModalResult Result)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(PButoane);
        b->SetAlign(alRight);
        b->SetWidth(90);
        b->SetCaption(Caption);
        b->SetKind(TQlvButtonKind(Kind));
        b->SetModalResult(Result);
        return b;
    };
    // The print button has mrNone, so clicking it lists the documents and leaves the window open.
    // It stays hidden, like BOk, until ArataDirty shows it.
    BPrint = buton("BPrint", "&L", mkPrint, mrNone);
    BPrint->SetTag(223);
    BPrint->SetVisible(false);
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BOk = buton("BOk", "O&k", mkOK, mrOk);
    BOk->SetVisible(false);
    BCancel = buton("BCancel", "&Renunt", mkCancel, mrCancel);
    BCancel->SetCancel(true);
    BSalvez = buton("BSalvez", "Salve&z", mkSave, mrOk);
    PExplic = new TPanel(this);
    PExplic->SetName("PExplic");
    PExplic->SetParent(this);
    PExplic->SetAlign(alBottom);
    PExplic->SetHeight(64);
    PExplic->SetCaption(String());
    // Both memos fill the same panel, so only one may be visible at a time; QlvDBEditFormShow
    // picks it by MusaiSave.
    auto memo = [this](const char *Name, const char *Text)
    {
        auto *m = new TMemo(this);
        m->SetName(Name);
        m->SetParent(PExplic);
        m->SetAlign(alClient);
        m->SetReadOnly(true);
        m->Lines()->SetText(Text);
        return m;
    };
    Memo1 = memo("Memo1", "Salvarea datelor determina marcarea pentru refacere automata a inregistrarilor contablile "
                          "la documentele afectate. Refacerea contabilitatii acestor documente se va realiza automat "
                          "la prima utilizare a jurnalelor de inregistrari contabile.");
    Memo2 = memo("Memo2", "Atentie! Pentru corectarea obligatiilor de plata/incasare ale partenerilor este obligatoriu "
                          "sa editati fiecare document in parte si sa apasati succesiv butoanele [Modific] si [Salvez]");
    DSJurn = new TDataSource(this);
    DSJurn->SetName("DSJurn");
    LGridDocs = new TQlvDBGrid(this);
    LGridDocs->SetName("LGridDocs");
    LGridDocs->SetParent(this);
    LGridDocs->SetAlign(alClient);
    LGridDocs->SetDataSource(DSJurn);
    auto coloana = [this](const char *Camp, const char *Titlu, bool ReadOnly)
    {
        TColumn *c = LGridDocs->Columns()->Add();
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetReadOnly(ReadOnly);
        c->SetWidth(140);
    };
    coloana("NumeDoc", "Tip document", true);
    coloana("Document", "Document", false);
    coloana("Den_Subunit", "Subunitate", true);
    coloana("Obs", "Observatii", true);
    LGridDocs->OnDblClick = [this](TObject *s) { LGridDocsDblClick(s); };
    LGridDocs->OnEditButtonClick = [this](TObject *s) { LGridDocsDblClick(s); };
    // A one-row table in memory holds the chosen analysis and document type. The row is posted
    // here because the two searches and the later reads and edits need a current record to work
    // on; 0 stands for no choice yet.
    Manevra = new TMemTable(this);
    Manevra->SetName("Manevra");
    Manevra->FieldDefs().Add("CodAnaliza", ftInteger);
    Manevra->FieldDefs().Add("CodMaketa", ftInteger);
    Manevra->CreateDataSet();
    Manevra->Append();
    Manevra->FieldByName("CodAnaliza")->SetAsInteger(0);
    Manevra->FieldByName("CodMaketa")->SetAsInteger(0);
    Manevra->Post();
    DSManevra = new TDataSource(this);
    DSManevra->SetName("DSManevra");
    DSManevra->SetDataSet(Manevra);
    PAnaliza = new TPanel(this);
    PAnaliza->SetName("PAnaliza");
    PAnaliza->SetParent(this);
    PAnaliza->SetAlign(alTop);
    PAnaliza->SetHeight(52);
    PAnaliza->SetCaption(String());
    PAnaliza->SetVisible(false);
    // Each search writes the chosen code into the Manevra field Camp through DSManevra and shows
    // the text of Afisat; the field name serves as both data field and lookup key.
    auto cautare = [this](const char *Name, const char *Eticheta, const char *Camp, const char *Afisat, int L)
    {
        auto *e = new TLabel(this);
        e->SetName("L" + Copy(Name, 2));
        e->SetParent(PAnaliza);
        e->SetCaption(Eticheta);
        e->SetBounds(L, 4, 150, 16);
        auto *b = new TQlvDBLookup(this);
        b->SetName(Name);
        b->SetParent(PAnaliza);
        b->SetBounds(L, 22, 150, 22);
        b->SetDataSource(DSManevra);
        b->SetDataField(Camp);
        b->SetLookupField(Camp);
        b->SetLookupDisplay(Afisat);
        b->SetLookupShowOptions({lsoShowText});
        b->SetText("?");
        return b;
    };
    BAnaliza = cautare("BAnaliza", "Analiza", "CODANALIZA", "DEN_ANALIZA", 4);
    BMaketa = cautare("BMaketa", "Tip document", "CODMAKETA", "NUMEEXT", 160);
    // The lookups get a function instead of the connection itself, so the connection is read when
    // it is needed and not fixed while the form is built.
    auto *main = +[]() -> TConnection * { return Qlv32_MainSQLConnection; };
    auto *dca = new TCardLookup<TAnalizaDB>(this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, main,
                                            [](TAnalizaDB *x) { return x->ViewMare; });
    DCAnaliza = dca;
    BAnaliza->SetLookupSource(DCAnaliza);
    DcMachete = new TCardLookup<TMacheteDB>(this, "DcMachete", MacheteDB, &TMacheteDB::Make, main,
                                            [](TMacheteDB *x) { return x->ViewMic; });
    BMaketa->SetLookupSource(DcMachete);
    auto comanda = [this](const char *Name, const char *Caption, int L, std::function<void()> Actiune)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(PAnaliza);
        b->SetBounds(L, 4, 70, 44);
        b->SetCaption(Caption);
        b->OnClick = [a = std::move(Actiune)](TObject *) { a(); };
        return b;
    };
    BIncomplete = comanda("BIncomplete", "Expertizari#incomplete", 320, [this] { BIncompleteClick(); });
    BDefecte = comanda("BDefecte", "Expertizari#defecte", 392, [this] { BDefecteClick(); });
    BDelFaraLeg = comanda("BDelFaraLeg", "Sterge#legaturi#pierdute", 464, [this] { BDelFaraLegClick(); });
    BDelDefecte = comanda("BDelDefecte", "Sterge#toate#defectele", 536, [this] { BDelDefecteClick(); });
    BPreluare = comanda("BPreluare", "Inregistrari#neexpertizate", 608, [this] { BPreluareClick(); });
    BExpert = comanda("BExpert", "Expertizare#multipla", 680, [this] { BExpertClick(); });
    BExpert->SetHint("pentru tip document#selectat");
    BIesire = comanda("BIesire", "Iesire", 752, [this] { Close(); });
    BIesire->SetModalResult(mrCancel);
    OnShow = [this](TObject *s) { QlvDBEditFormShow(s); };
    OnResize = [this](TObject *s) { FormResize(s); };
}

TFormJurnDocs::~TFormJurnDocs()
{
    // The grid's source is detached before the owned dataset is deleted, so that no control reads
    // freed rows. An error is only traced, since an exception leaving a destructor would end the
    // program.
    try
    {
        DSJurn->SetDataSet(nullptr);
        delete JurnDirtyDocs;
        JurnDirtyDocs = nullptr;
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("~TFormJurnDocs");
    }
}

// Takes the rows either from a dataset of the caller or from an SQL text. The caller's dataset is
// only borrowed and must outlive the binding, while the one opened here belongs to the form and is
// replaced at the next query. A given SQL text wins over aJurn.
void TFormJurnDocs::SetData(TDataSet *aJurn, const String &aSQL)
{
    if (!aSQL.isEmpty() || !aJurn)
    {
        delete JurnDirtyDocs;
        JurnDirtyDocs = new TQlvDBSQLTable(nullptr);
        JurnDirtyDocs->SetConnection(Qlv32_MainSQLConnection);
        JurnDirtyDocs->SetSQLText(aSQL);
        THourGlass c;
        JurnDirtyDocs->Open();
        aJurn = JurnDirtyDocs;
    }
    DSJurn->SetDataSet(aJurn);
}

int TFormJurnDocs::ListCount() const
{
    TDataSet *d = DSJurn->DataSet();
    return d && d->Active() ? d->RecordCount() : 0;
}

// Shares the width equally between the columns, with 30 pixels kept back and never under 40 each.
// A client width of 750 with four columns gives (750 - 30) / 4 = 180. The early return avoids a
// division by zero.
void TFormJurnDocs::FormResize(TObject *)
{
    const int n = LGridDocs->Columns()->Count();
    if (n == 0)
        return;
    const int w = std::max(40, (LGridDocs->ClientWidth() - 30) / n);
    for (int i = 0; i < n; ++i)
        LGridDocs->Columns()->Items(i)->SetWidth(w);
}

void TFormJurnDocs::QlvDBEditFormShow(TObject *Sender)
{
    FormResize(Sender);
    // The visible explanation panel tells the journal window from the expertise one, so
    // AfiseazaExpertizari must be called before showing. The count is appended to the caption, so
    // a second showing of the same form would append it again.
    if (PExplic->Visible())
        LDocs->SetCaption(LDocs->Caption() + " @20%(" + IntToStr(int64_t(ListCount())) + ")");
    else
    {
        // the review starts on the analysis the program works with
        SetCaption("Inregistrari neexpertizate");
        if (auto *c = dynamic_cast<TCardLookup<TAnalizaDB> *>(DCAnaliza))
            c->Conecteaza();
        EXPERTCodAnaliza = EXPERT_CodAnaliza;
        Manevra->Edit();
        Manevra->FieldByName("CodAnaliza")->SetAsLargeInt(EXPERTCodAnaliza);
        Manevra->Post();
    }
    // MusaiSave and BlocareEdit are read here, so the caller has to set them before ShowModal; a
    // later change does not reach the memos or the grid.
    Memo1->SetVisible(!MusaiSave);
    Memo2->SetVisible(MusaiSave);
    LGridDocs->SetReadOnly(BlocareEdit);
}

void TFormJurnDocs::BPrintClick(TObject *)
{
    // The user first chooses a version of list 223; if that is given up, nothing is listed.
    if (!CereVerLista(223, BPrint, false, "Versiuni posibile", true))
        return;
    TListDirtyDocs l(BPrint, false, nullptr, 223);
    l.DoListare(String());
}

void TFormJurnDocs::LGridDocsDblClick(TObject *)
{
    if (BlocareEdit)
        return;
    TDataSet *d = DSJurn->DataSet();
    if (!d || !d->Active() || d->IsEmpty())
        return;
    // The keys are copied before the editor opens, as the grid may stand on another row or another
    // dataset when it returns.
    const int64_t cod = d->FieldByName("CodDoc")->AsLargeInt();
    const int64_t tip = d->FieldByName("TipDoc")->AsLargeInt();
    const int64_t analiza = Manevra->FieldByName("CodAnaliza")->AsLargeInt();
    // The expertise code is read before and after the editor, and a larger code afterwards means
    // that one was made meanwhile. With 0 before and 57 after, the row goes; with 57 both times it
    // stays.
    int32_t inainte = 0, dupa = 0;
    GetCodExpertiza(analiza, cod, tip, inainte);
    DeschideEditForm(this, cod, int32_t(tip));
    d = DSJurn->DataSet();
    if (!d || !d->Active())
        return;
    GetCodExpertiza(analiza, cod, tip, dupa);
    // expertised while open: it leaves the list (the list itself is never written back)
    if (dupa > inainte && !d->IsEmpty() && d->FieldByName("CodDoc")->AsLargeInt() == cod &&
        d->FieldByName("TipDoc")->AsLargeInt() == tip)
    {
        // Cached updates must be on before the deletion, so that the row disappears from memory
        // only and no delete is sent for the document.
        if (!d->CachedUpdates())
            d->SetCachedUpdates(true);
        d->Delete();
    }
}

void TFormJurnDocs::AfiseazaExpertizari()
{
    PExplic->SetVisible(false);
    PAnaliza->SetVisible(true);
}

// Posts a pending edit first, so the test sees the choice just made in the search. Sufix only
// alters the text of the message; the caller must stop on false.
bool TFormJurnDocs::AnalizaAleasa(const String &Sufix)
{
    if (Manevra->State() == dsEdit || Manevra->State() == dsInsert)
        Manevra->Post();
    return TestAsInteger(Manevra->FieldByName("CodAnaliza"), 0, "Analiza" + Sufix, BAnaliza);
}

void TFormJurnDocs::ListeazaExpertizari(const String &Sql)
{
    // The old list is dropped before the test, so without a chosen analysis the grid stays empty
    // instead of showing the rows of an earlier choice. Detaching comes before the deletion, for
    // the grid still reads that dataset.
    DSJurn->SetDataSet(nullptr);
    delete JurnDirtyDocs;
    JurnDirtyDocs = nullptr;
    if (!AnalizaAleasa("?"))
        return;
    // The SQL texts of the callers name no analysis; the choice reaches the server only through
    // this call, which therefore has to come before the query is opened.
    AnalizaPeServer();
    SetData(nullptr, Sql);
}

void TFormJurnDocs::AnalizaPeServer()
{
    SetCodOnServer(Manevra->FieldByName("CodAnaliza")->AsLargeInt(), "PKG_EXPERT.SETCODANALIZA");
    SetCodOnServer(Manevra->FieldByName("CodMaketa")->AsLargeInt(), "PKG_EXPERT.SETTIPANALIZA");
}

void TFormJurnDocs::BIncompleteClick()
{
    ListeazaExpertizari("select * from <OWNER>.V_ExpertIncomplete");
}

void TFormJurnDocs::BDefecteClick()
{
    ListeazaExpertizari("select * from <OWNER>.V_ExpertDefecte where AreExp = 1 and DifJurn = 1");
}

void TFormJurnDocs::BPreluareClick()
{
    ListeazaExpertizari("select distinct CodDoc, TipDoc, IndexLocal, DataDoc, Document, Obs, Den_Subunit, NumeDoc "
                        "from <OWNER>.V_ExpertDefecte where AreJurn = 1 and AreExp = 0 order by DataDoc, TipDoc");
}

// The server's errors are left out; the defects are listed again when the list had rows.
void TFormJurnDocs::StergeExpertizari(const String &Intrebare, const String &Procedura)
{
    if (!AnalizaAleasa("?"))
        return;
    if (Mesaj(Intrebare, mtConfirmation, {mbYes, mbNo}, mbYes) != mrYes)
        return;
    // The procedure is called without arguments, so the analysis and the type have to be set on
    // the server first.
    AnalizaPeServer();
    // a refused deletion reaches the user: the list must not look cleaned
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName(Procedura);
    sp.ExecProc();
    // Reached only when the procedure raised no error. A filled list is replaced by the defects,
    // whichever of the three lists it was showing; an empty one is left alone.
    if (ListCount() > 0)
        BDefecteClick();
}

void TFormJurnDocs::BDelFaraLegClick()
{
    StergeExpertizari("Stergi inregistrarile cu legaturi pierdute ##SIGUR?", "PKG_EXPERT.DEL_FaraLegatura");
}

void TFormJurnDocs::BDelDefecteClick()
{
    StergeExpertizari("Stergi inregistrarile defecte. ## Sigur?", "PKG_EXPERT.DEL_Defecte");
}

void TFormJurnDocs::BExpertClick()
{
    // Both the analysis and the document type are required, and the second is not tested if the
    // first fails.
    if (!AnalizaAleasa(" ?") ||
        !TestAsInteger(Manevra->FieldByName("CodMaketa"), 0, "Tip document ?", BMaketa))
        return;
    EXPERTCodAnaliza = EXPERT_CodAnaliza = Manevra->FieldByName("CodAnaliza")->AsLargeInt();
    const int64_t macheta = Manevra->FieldByName("CodMaketa")->AsLargeInt();
    Expert_DocGrid_Master = Expert_DocGrid_Slave = nullptr;
    int64_t cod = 0;
    try
    {
        TAddNewDoc gen(11);
        // Runs for the header being generated: the template code is stored negated as the document
        // type, so template 8 becomes TipDoc -8, with CodDoc 0 as no source document is attached.
        gen.OnGenerare = [this, macheta](TObject *Modul, TDataSet *Antet)
        {
            if (auto *e = dynamic_cast<TExpertDB *>(Modul))
                e->FromDocument = true;
            Antet->FieldByName("TipDoc")->SetAsLargeInt(-macheta);
            Antet->FieldByName("CodDoc")->SetAsLargeInt(0);
            Antet->FieldByName("CodAnaliza")->SetAsLargeInt(EXPERTCodAnaliza);
        };
        cod = gen.DoAdaugaDoc();
    }
    catch (...)
    {
        // The two grid pointers are global, so they are cleared on failure as well; otherwise they
        // could still point to grids that no longer exist.
        Expert_DocGrid_Master = Expert_DocGrid_Slave = nullptr;
        throw;
    }
    Expert_DocGrid_Master = Expert_DocGrid_Slave = nullptr;
    // The list is read again only if a document was made and rows were on show, so that the newly
    // expertised ones drop out.
    if (cod > 0 && ListCount() > 0)
        BPreluareClick();
}

// Shows a dataset owned by the caller, which must stay open until the return, and gives true only
// for mrOk. Closing the window in another way counts as a refusal.
bool WannaChangeConta(TDataSet *aJurn, const String &SimbolConst)
{
    std::unique_ptr<TFormJurnDocs> f(new TFormJurnDocs(nullptr));
    f->SetData(aJurn);
    JurnDocs_SkipSOLVE_OBINV = true;
    // The destructor lowers the flag even when ShowModal throws. It sets false and not the former
    // value, so a nested call would lower the flag for the outer one too.
    struct Reset
    {
        ~Reset() { JurnDocs_SkipSOLVE_OBINV = false; }
    } reset;
    // Only the "CMifix" window lets the user open the documents from the grid; for other symbols
    // the list is locked and serves the decision alone.
    f->MusaiSave = SimbolConst == "CMifix";
    f->BlocareEdit = !f->MusaiSave;
    return f->ShowModal() == mrOk;
}

namespace
{
// Lists the journal documents matched by TMP_JURNAL_MAN. Conditie is placed straight after the
// joins, so it must be empty or begin with its own WHERE.
void ArataDirty(const String &Conditie)
{
    const String sql =
        "SELECT DISTINCT J.CODDOC AS CodDoc, J.TIPDOC AS TipDoc, J.DATADOC AS DataDoc, J.DOCUMENT AS Document, "
        "J.OBS AS Obs, S.DEN_SUBUNIT AS Den_Subunit, " +
        NumeDoc("J") +
        " FROM <OWNER>.TMP_JURNAL_MAN T JOIN <OWNER>.JURNAL J ON J.CODDOC = T.CODDOC AND J.TIPDOC = "
        "T.TIPDOC JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = J.SUBUNITATEA" +
        Conditie + " ORDER BY 3, 2";
    // after most saves no document is affected: the list's window is made only when there is one to show
    {
        TQlvDBSQLTable proba(nullptr);
        proba.SetConnection(Qlv32_MainSQLConnection);
        proba.SetSQLText(sql);
        THourGlass c;
        proba.Open();
        if (proba.IsEmpty())
            return;
    }
    std::unique_ptr<TFormJurnDocs> f(new TFormJurnDocs(nullptr));
    // The changes are already saved at this point, so there is nothing to accept or refuse: only
    // OK and print are offered, and the result of the window is ignored.
    f->BCancel->SetVisible(false);
    f->BSalvez->SetVisible(false);
    f->BOk->SetVisible(true);
    f->BPrint->SetVisible(true);
    f->SetData(nullptr, sql);
    // The query is run anew for the form, so its result is checked again instead of relying on the
    // first one.
    if (f->ListCount() > 0)
        f->ShowModal();
}
} // namespace

void DoShowDirtyDocs()
{
    ArataDirty(String());
}

// Narrows the list to documents from the working month onwards.
void DoShowDirtyMifix()
{
    ArataDirty(" WHERE J.AN * 12 + J.LUNA >= " + N(LucruLuna()));
}

// ---- price-change checks and average prices ----

namespace
{
// Wraps a line's rounded value so that it can hang on a string list beside the article code. The
// list does not free it; ClearPMPObj and PasLista do.
class TSemnaturaPMP final : public TObject
{
public:
    explicit TSemnaturaPMP(double v) : Valoare(v) {}
    double Valoare;
};

// When the working month is also the highest one, no later month needs rebuilding and nothing is
// collected. Without the period holder both are 0, so this is true as well.
bool LunaLucruEsteMaxima()
{
    return LucruLuna() == MaximLuna();
}

// An empty field name counts as 0, which lets one formula serve the sources that have only a
// quantity.
double Camp(TDataSet *d, const String &Nume)
{
    return Nume.isEmpty() ? 0.0 : d->FieldByName(Nume)->AsFloat();
}

// Both sides of a comparison pass through the same rounding to six decimals, so that == is not
// upset by the last bits of a double.
double Semnatura(double v)
{
    return QlvRound(v, 6);
}

// Removes the before-edit entry of an unchanged line, or records a line that matched none
void PasLista(TStringList *&PMPObj, TStringList *&PMPObjInitial, TDataSet *d, double Valoare)
{
    // Only lines with MG 3 take part, as in the two functions that collect the state before the
    // edit.
    if (d->FieldByName("MG")->AsInteger() != 3)
        return;
    const String cod = d->FieldByName("CodObiect")->AsString();
    if (!PMPObj)
        PMPObj = new TStringList;
    bool gasit = false;
    if (PMPObjInitial)
        for (int i = 0; i < PMPObjInitial->Count(); ++i)
        {
            // An article may stand on several lines, so the search goes on past an entry with
            // another value. With 15 recorded as 10 and as 12, an unchanged line of 12 removes the
            // second entry and leaves the first for its own line.
            if (PMPObjInitial->Strings(i) != cod)
                continue;
            gasit = true;
            auto *s = dynamic_cast<TSemnaturaPMP *>(PMPObjInitial->Objects(i));
            if (s && s->Valoare == Semnatura(Valoare))
            {
                // The value object is freed by hand before its entry, since deleting the entry
                // alone would leak it.
                delete s;
                PMPObjInitial->Delete(i);
                return;
            }
        }
    // Only an article with no entry left in the initial list is added here. A changed line already
    // has its old entry there, and that entry stays; so do those of deleted lines. What remains in
    // the two lists together is what PropagaModifPMP must rebuild.
    if (!gasit)
        PMPObj->Add(cod);
}

void SetActualizPret(TDataSet *d, int v)
{
    d->Edit();
    d->FieldByName("ACTUALIZPRET")->SetAsInteger(v);
    d->Post();
}

// The refusal of a line test: its messages, then the abort of the caller's save
[[noreturn]] void RespingeTest(int64_t r, const String &DenObiect)
{
    // The codes -1, 12 and 13 get an explanation of their own before the general message, which is
    // shown for every refusal. Abort then raises EAbort, so control never returns to the caller.
    if (r == -1)
        Mesaj("Exista tranzatii in luni inchise", mtWarning, {mbOK}, mbOK);
    else if (r == 12 || r == 13)
        Mesaj("Nu poti modifica tipul contabil daca exista transfer sau modificare de pret", mtWarning, {mbOK}, mbOK);
    Mesaj(Format("La articolul## %s ##nu sunt indeplinite conditiile##de modificare a elementelor de pret.",
                 {DenObiect}),
          mtError, {mbOK}, mbOK);
    Abort();
}

// A NULL answer from the server counts as 0, the value the callers take as no objection.
int64_t Rezultat(const Variant &v)
{
    return v.IsNull() ? 0 : v.AsInt64();
}
} // namespace

// The objects are freed before Clear, because the list holds bare pointers and would lose them.
void ClearPMPObj(TStringList *Lista)
{
    if (!Lista)
        return;
    for (int i = 0; i < Lista->Count(); ++i)
        delete Lista->Objects(i);
    Lista->Clear();
}

// The pointer is taken by reference and set to null, so a second call does nothing and a later
// collection starts with a new list.
void FreePMPObj(TStringList *&Lista)
{
    ClearPMPObj(Lista);
    delete Lista;
    Lista = nullptr;
}

// Records the lines as they are before the edit, adding to Lista and creating it only if needed.
// When no later month exists Lista is left as it was, possibly null. The dataset is walked from
// first to last and is left at its end.
void CreatePMPObj_FromFile(TStringList *&Lista, TDataSet *Dataset, const String &CampCant, const String &CampPret,
                           const String &CampAdaos, const String &CampPUVal)
{
    if (LunaLucruEsteMaxima() || !Dataset)
        return;
    if (!Lista)
        Lista = new TStringList;
    for (Dataset->First(); !Dataset->Eof(); Dataset->Next())
    {
        if (Dataset->FieldByName("MG")->AsInteger() != 3)
            continue;
        // The value is quantity + price - markup + PUVal, so 10, 5.5, 0.5 and 2 give 17.
        // CheckAfectareJurnal_NS must use the same formula, otherwise unchanged lines would look
        // changed.
        const double v = Camp(Dataset, CampCant) + Camp(Dataset, CampPret) - Camp(Dataset, CampAdaos) +
                         Camp(Dataset, CampPUVal);
        Lista->AddObject(Dataset->FieldByName("CodObiect")->AsString(), new TSemnaturaPMP(Semnatura(v)));
    }
}

// Reads the saved lines from the server, received and delivered, into one list. The result is
// never null, may be empty, and belongs to the caller, who frees it with FreePMPObj.
TStringList *CreatePMPObj_FromServer(const String &CampDoc, int64_t CodDoc)
{
    auto *lista = new TStringList;
    if (LunaLucruEsteMaxima())
        return lista;
    // only the three owning-document columns are accepted: the name goes into the SQL text
    const String camp = CampDoc.toUpper();
    if (camp != "CODINTR" && camp != "CODIES" && camp != "CODTRANSF")
        return lista;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT S.CODOBIECT AS CodObiect, T.MG AS MG, S.CANTNIR AS CantNIR, S.PRET AS Pret, S.ADAOS AS Adaos, "
                 "S.PUVAL AS PUVal FROM <OWNER>.NIR N JOIN <OWNER>.NIRSTOC S ON S.CODNIR = N.CODNIR JOIN "
                 "<OWNER>.TMP_IOART_LUNA T ON T.CODIOART = S.CODIOART WHERE N." + camp + " = " + N(CodDoc) +
                 " AND T.MG = 3");
    q.Open();
    CreatePMPObj_FromFile(lista, &q, "CantNIR", "Pret", "Adaos", "PUVal");
    q.Close();
    // Delivered lines are recorded by quantity alone, since AddLIVRTOT_PMP compares them by
    // quantity alone.
    q.SetSQLText("SELECT S.CODOBIECT AS CodObiect, T.MG AS MG, L1.CANT AS Cant FROM <OWNER>.LIVR L JOIN "
                 "<OWNER>.LIVR1 L1 ON L1.CODLIVR = L.CODLIVR JOIN <OWNER>.NIRSTOC S ON S.CODNIRSTOC = L1.CODNIRSTOC "
                 "JOIN <OWNER>.TMP_IOART_LUNA T ON T.CODIOART = S.CODIOART WHERE L." + camp + " = " + N(CodDoc) +
                 " AND T.MG = 3");
    q.Open();
    CreatePMPObj_FromFile(lista, &q, "Cant", String(), String(), String());
    return lista;
}

// The quantity must be formed as in the second query of CreatePMPObj_FromServer for an unchanged
// delivery to cancel its entry.
void AddLIVRTOT_PMP(TStringList *&PMPObj, TStringList *&PMPObjInitial, TDataSet *Livr)
{
    PasLista(PMPObj, PMPObjInitial, Livr, Livr->FieldByName("Cant")->AsFloat());
}

// Checks one received line before it is saved and returns true when its deliveries need the new
// price. The Poz arguments are field positions of the new and old values in NirStoc. A refusal
// leaves by Abort, not by the result.
bool CheckAfectareJurnal_NS(bool Wizzard, TStringList *&PMPObj, TStringList *&PMPObjInitial, TDataSet *NirStoc,
                            int PozPret, int PozPretOld, int PozAdaos, int PozAdaosOld, int PozIOArt,
                            int PozIOArtOld, int64_t TipIes, int64_t CodIes,
                            const std::function<int64_t(int64_t)> &NrLivrari)
{
    auto f = [&](int i) { return NirStoc->Fields(i); };
    // Price and markup are compared at six decimals, so 10 and 10.0000004 count as equal; the
    // IOArt code is compared exactly.
    const bool schimbareIOArt = f(PozIOArt)->AsLargeInt() != f(PozIOArtOld)->AsLargeInt();
    const bool schimbat = QlvRound(f(PozPret)->AsFloat(), 6) != QlvRound(f(PozPretOld)->AsFloat(), 6) ||
                          QlvRound(f(PozAdaos)->AsFloat(), 6) != QlvRound(f(PozAdaosOld)->AsFloat(), 6) ||
                          schimbareIOArt;
    // Runs before the early returns, because a changed quantity matters for the average price even
    // where price, markup and IOArt stayed the same.
    PasLista(PMPObj, PMPObjInitial, NirStoc,
             NirStoc->FieldByName("CantNIR")->AsFloat() + NirStoc->FieldByName("Pret")->AsFloat() -
                 NirStoc->FieldByName("Adaos")->AsFloat() + NirStoc->FieldByName("PUVal")->AsFloat());
    // The mark is cleared first, so one left from an earlier pass does not survive when the
    // function returns early or aborts.
    SetActualizPret(NirStoc, 0);
    if (!schimbat)
        return false;
    const int64_t codNirStoc = NirStoc->FieldByName("CodNIRStoc")->AsLargeInt();
    // The count comes from the exit document when TipIes is given, else from the caller's function
    // if there is one, else from the receipt line. With no deliveries the price may change freely
    // and the line stays at 0.
    const int64_t livrari =
        TipIes != 0 ? int64_t(GetNumarLivrariDinIesireInRosu(CodIes, int32_t(TipIes)))
        : NrLivrari ? NrLivrari(codNirStoc)
                    : int64_t(GetNumarLivrariDinNir(codNirStoc));
    if (livrari == 0)
        return false;
    const String den = NirStoc->FieldByName("DenObiect")->AsString();
    // The wizard is not asked; for others an answer other than Yes aborts the save.
    if (!Wizzard &&
        Mesaj(Format("Articol: ## %s ## Livrari efectuate deja: %s.## Modifici totusi pretul ?", {den, N(livrari)}),
              mtWarning, mbYesNo, mbNo) != mrYes)
        Abort();
    const int64_t r = TestDirtyNirStoc(codNirStoc, schimbareIOArt);
    if (r != 0)
        RespingeTest(r, den);
    // 2 tells a change of IOArt from a change of price or markup alone, which gets 1. The mark is
    // set only after the server has raised no objection.
    SetActualizPret(NirStoc, schimbareIOArt ? 2 : 1);
    return true;
}

// Unlike the check of a received line, this compares no old values: each line is tested, and it
// either ends marked with 1 and true or aborts through RespingeTest.
bool CheckAfectareJurnal_AE(int64_t TipDoc, TDataSet *LinkAviz, const String &DenObiect)
{
    const int64_t cod = LinkAviz->FieldByName("CodLinieAviz")->AsLargeInt();
    SetActualizPret(LinkAviz, 0);
    const int64_t r = TestDirtyAE(TipDoc, cod);
    if (r != 0)
        RespingeTest(r, DenObiect);
    SetActualizPret(LinkAviz, 1);
    return true;
}

int64_t TestDirtyNirStoc(int64_t CodNirStoc, bool SchimbareIOArt)
{
    THourGlass c;
    // emptied inside the caller's transaction: a commit here would end the caller's save half done
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The table is emptied before every test, so rows left by an earlier line cannot mix with
    // those of this one.
    q.ExecSQL("DELETE FROM <OWNER>.manevra_unic");
    return Rezultat(CallFunc("PKG_JURNAL.TestDirtyNirStoc", {CodNirStoc, int64_t(SchimbareIOArt ? 1 : 0)}));
}

int64_t TestDirtyAE(int64_t TipDoc, int64_t CodLinieAviz)
{
    THourGlass c;
    // Type 26 goes to the exit variant of the test; every other type goes to the entry variant.
    const String proc = TipDoc == 26 ? "PKG_JURNAL.TestDirtyIesAE" : "PKG_JURNAL.TestDirtyIntrAE";
    return Rezultat(CallFunc(proc, {CodLinieAviz}));
}

// Sets the month to work on together with the one before it. January steps back into the previous
// year: 2024 and 1 give 2023 and 12.
void SetLuniOnServer(int32_t An, int32_t Luna)
{
    SetLunaTemp(An, Luna);
    if (Luna <= 1)
        SetLunaPrecedenta(An - 1, 12);
    else
        SetLunaPrecedenta(An, Luna - 1);
}

namespace
{
void PropagaPMP(const String &CodObiect)
{
    THourGlass c;
    const int64_t cod = StrToInt64Def(CodObiect, 0);
    // Goes upwards from the working month to the highest, both included, setting the month pair on
    // the server before each call, as the procedure receives only the article.
    for (int64_t l = LucruLuna(), m = MaximLuna(); l <= m; ++l)
    {
        // Undoes year * 12 + month. December 2024 is 24300, and 24299 gives 2024 with remainder
        // 11, so month 12; without the - 1 it would come out as month 0 of 2025.
        const int32_t an = int32_t((l - 1) / 12), luna = int32_t((l - 1) % 12 + 1);
        SetLuniOnServer(an, luna);
        CallProc("PKG_INCHIDERI.MAKE_PMP_OBIECT_LUNA", {cod});
    }
}
} // namespace

// Rebuilds the average price of the articles left in either list, both of which may be null and
// stay the caller's to free. True also covers nothing to do and a rebuild switched off by
// constant; false means that some articles were not rebuilt.
bool PropagaModifPMP(TStringList *Lista1, TStringList *Lista2)
{
    const int n = (Lista1 ? Lista1->Count() : 0) + (Lista2 ? Lista2->Count() : 0);
    if (n == 0)
        return true;
    if (KConst)
    {
        TConstObj *o = KConst->GetConstObj("AutoPMP");
        // an undefined constant is reported by the holder and counts as yes
        const bool da = !o || o->AsBoolean();
        // Only a constant that really exists, with a code above 0, can switch the rebuild off.
        if (o && o->Cod > 0 && !da)
            return true;
    }
    Mesaj("Modificarile afecteaza PMP pe lunile urmatoare.##Pornesc refacerea automata#", mtInformation, {mbOK},
          mbOK, "ATENTIE");
    // An article may be in both lists or several times in one; each code is kept once, in order of
    // first appearance, so its months are not rebuilt twice.
    std::vector<String> articole;
    if (Lista1)
        for (int i = 0; i < Lista1->Count(); ++i)
        {
            const String cod = Lista1->Strings(i);
            bool dejaa = false;
            for (const String &a : articole)
                dejaa = dejaa || a == cod;
            if (!dejaa)
                articole.push_back(cod);
        }
    if (Lista2)
        for (int i = 0; i < Lista2->Count(); ++i)
        {
            const String cod = Lista2->Strings(i);
            bool dejaa = false;
            for (const String &a : articole)
                dejaa = dejaa || a == cod;
            if (!dejaa)
                articole.push_back(cod);
        }
    for (size_t i = 0; i < articole.size(); ++i)
    {
        try
        {
            PropagaPMP(articole[i]);
        }
        catch (const EAbort &)
        {
            // EAbort is caught first and passed on, so that a silent abort is not reported as an
            // error by the next handler.
            throw;
        }
        catch (const Exception &e)
        {
            // the save stands; say what stayed stale so the user can rebuild it
            String ramase;
            // The list starts with the article that failed, as its months may be only partly done.
            // If 15 fails among 11, 15 and 20, the message names 15 and 20.
            for (size_t j = i; j < articole.size(); ++j)
                ramase += (ramase.isEmpty() ? "" : ", ") + articole[j];
            Mesaj("Refacerea PMP s-a oprit: " + e.Message() + "##Articole nepropagate: " + ramase, mtError, {mbOK},
                  mbOK);
            return false;
        }
    }
    return true;
}

// Updates the average price for the months of an interval after the user agrees, using the main
// connection when none is given. The configuration call comes first and runs even if nothing is
// updated afterwards.
void MakePMPInterval(TQlvSQLConnection *aConnection, int32_t AnIni, int32_t LunaIni, int32_t AnFin, int32_t LunaFin)
{
    THourGlass c;
    TQlvSQLConnection *conn = aConnection ? aConnection : Qlv32_MainSQLConnection;
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    const int64_t curent = g_AnLuna ? int64_t(g_AnLuna->Curent().An) * 12 + g_AnLuna->Curent().Luna : 0;
    const int64_t fin = int64_t(AnFin) * 12 + LunaFin;
    // An interval that ends at or before the current month asks nothing and updates nothing.
    if (fin <= curent)
        return;
    if (Mesaj("Exista luni deschise.##Doresti sa refac PMP pe livrari?#", mtInformation, mbYesNo, mbYes) != mrYes)
        return;
    int64_t start = int64_t(AnIni) * 12 + LunaIni;
    // Months before the current one are skipped by moving the start forward, so an interval that
    // begins earlier is cut and not refused.
    if (start < curent)
        start = curent;
    const int64_t tip = KConst ? KConst->AsInteger("TipPMP") : 0;
    // every month of the period, its last included
    for (int64_t l = start; l <= fin; ++l)
    {
        // From November 2024 to February 2025 the counter runs from 24299 to 24302, four months,
        // and each is turned back into year and month before its update.
        SetLuniOnServer(int32_t((l - 1) / 12), int32_t((l - 1) % 12 + 1));
        CallProc("PKG_PMP.UpdatePmp", {tip}, conn);
    }
}
