/*
 * Runs the data side of input documents: a cached header table with its lines, receptions, stock
 * rows, serials, deliveries and ledger rows as details over working tables. The constructor builds
 * the tables, wires their events and then reads the configuration. Opening the header creates the
 * number books and status objects that the new-record handlers rely on, and closing it frees them.
 * New rows are filled from the firm's constants, the working month and the current parent row. The
 * free functions at the end open a document from elsewhere and register the edit form, both
 * through the shared IntrariDB pointer.
 */
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/Scadente.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/TabeleDetaliu.h"
#include "documents/inputs/IntrariFrm.h"
#include "integrations/DetaliiET.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsNirLivr.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

// The shared instance used by DeschideIntrare and by the registered edit form. The destructor
// clears it, so it does not outlive the module it points to.
TIntrariDB *IntrariDB = nullptr;

namespace
{
// A firm constant read quietly: one that does not exist reads 0.
int64_t Kc(const char *Simbol)
{
    // Without KConst the answer is 0 as well, so an option tested with == 1 is off when nothing is
    // configured, while a test such as != 2 holds.
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
bool KcBool(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsBoolean() : false;
}

using doctabele::Detaliu;
using doctabele::Index;

// The date format of reception and delivery dates: with the time of day when documents carry it.
void FormatDataCuOra(TField *f)
{
    // In these formats nn stands for minutes, because mm is already the month. Without the time of
    // day only the edit mask is set and the display format stays as it was.
    if (Kc("OraDoc") == 1)
    {
        f->SetEditMask("99.99.9999 99:99");
        f->SetDisplayFormat("dd.mm.yyyy hh:nn");
    }
    else
        f->SetEditMask("99/99/9999");
}

// The view the header was opened from is the named one.
bool DinView(const TQlvDBMasterTable *t, const TIntrariDB *m, const char *NumeView)
{
    TDataSet *v = t ? t->CurrentViewDataset() : nullptr;
    if (!v)
        return false;
    // A name alone does not settle it: the view info of that name must also return, for the
    // dataset's own Tag, the very dataset the header is browsing. The comparison is by pointer, so
    // another view of the same document type does not match.
    for (int i = 0; i < m->ComponentCount(); ++i)
        if (auto *info = dynamic_cast<TQlvDBDataViewInfo *>(m->Components(i)))
            if (info->Name().compare(NumeView, Qt::CaseInsensitive) == 0 && info->FindView(int(v->Tag())) == v)
                return true;
    return false;
}
} // namespace

String FormatPUIntrari(int64_t ZecPUIntrari)
{
    // The base text shows two to five decimals, and the loop adds one optional place for each step
    // from 5 up to the constant, stopping at 7. So 4 or less leaves five places, 5 gives six, and
    // 7 or more gives eight.
    String f = "#,##0.00###";
    for (int64_t i = 5; i <= std::min<int64_t>(ZecPUIntrari, 7); ++i)
        f += "#";
    return f;
}

// Chooses the date of a new reception from the document's date, the SysDateNIR mode and the
// working month. It takes the current moment as an argument and reads no global, so the result
// depends on the arguments alone. A result of 0 means no date, and NIRNewRecord then clears the
// field.
TDateTime DataReceptieNoua(TDateTime DataDoc, int64_t SysDateNIR, bool OraDoc, TDateTime Acum, int32_t LucruAn,
                           int32_t LucruLuna)
{
    if (double(DataDoc) == 0)
        return 0;
    // Year and month become one running number, so months compare across years: December 2023 is
    // 2023 * 12 + 12 = 24288 and January 2024 is 24289.
    const int32_t lucru = LucruAn * 12 + LucruLuna;
    auto luna = [](TDateTime d)
    {
        int a = 0, l = 0, z = 0;
        DecodeDate(d, a, l, z);
        return a * 12 + l;
    };
    TDateTime d = 0;
    // Modes 1 and 4 start from the current moment, cut to the day unless documents carry the time.
    // When that falls outside the working month, mode 1 goes back to the document's date and mode
    // 4 leaves the date empty. A mode other than 1, 2 and 4 keeps 0.
    if (SysDateNIR == 1 || SysDateNIR == 4)
    {
        d = OraDoc ? Acum : DateOf(Acum);
        if (luna(d) != lucru)
            d = SysDateNIR == 1 ? DataDoc : TDateTime(0);
    }
    else if (SysDateNIR == 2)
        d = DataDoc;
    // In modes 1 and 2 a document from another month keeps only its day number: 15 March with
    // April as the working month gives 15 April. This also replaces the current date that mode 1
    // may have chosen above, and the time of day is lost because the date is rebuilt from its
    // parts.
    if ((SysDateNIR == 1 || SysDateNIR == 2) && luna(DataDoc) != lucru)
    {
        int a = 0, l = 0, z = 0;
        DecodeDate(DataDoc, a, l, z);
        // a day the working month lacks (31 March in February) falls to its first day
        if (!TryEncodeDate(LucruAn, LucruLuna, z, d))
            d = EncodeDate(LucruAn, LucruLuna, 1);
    }
    return d;
}

// Turns a constant's comma-separated codes into a clean list of integers: " 12, 007 ,5" comes back
// as "12,7,5". A blank constant gives "0", so the result is never empty. An empty item, as in
// "12,,5" or after a trailing comma, raises the exception with the constant's name and its full
// value.
String CoduriCombustibil(const String &Simbol, const String &Valoare)
{
    String rest = Trim(Valoare), lista;
    if (rest.isEmpty())
        return "0";
    auto refuza = [&]
    {
        throw Exception("Constanta \"" + Simbol + "\" trebuie sa contina coduri de articole separate prin virgula (" +
                        Valoare + ")");
    };
    while (true)
    {
        // Pos counts from 1 and returns 0 when no comma is left, so p == 0 marks the last code; it
        // is still checked and added before the return below.
        const int p = Pos(",", rest);
        const String cod = Trim(p > 0 ? Copy(rest, 1, p - 1) : rest);
        int64_t v = 0;
        bool cifre = !cod.isEmpty();
        for (const QChar c : cod)
            cifre = cifre && c >= '0' && c <= '9';
        // The digit test refuses signs, inner blanks and letters before any conversion.
        // TryStrToInt64 then catches what digits alone cannot, a number too large for 64 bits.
        // refuza throws, so the addition below sees only converted codes.
        if (!cifre || !TryStrToInt64(cod, v))
            refuza();
        lista += (lista.isEmpty() ? "" : ",") + IntToStr(v);
        if (p == 0)
            return lista;
        rest = Copy(rest, p + 1);
    }
}

String ArticoleCombustibil()
{
    // The stock articles win when their constant has any text; the service articles are read only
    // when it is blank. With both blank the result is "0".
    const String stoc = KConst ? Trim(KConst->GetConstObj("ArtStocCombustibil", true)->AsString()) : String();
    if (!stoc.isEmpty())
        return CoduriCombustibil("ArtStocCombustibil", stoc);
    const String serv = KConst ? KConst->GetConstObj("ArtServCombustibil", true)->AsString() : String();
    return CoduriCombustibil("ArtServCombustibil", serv);
}

TIntrariDB::TIntrariDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("IntrariDB");
    // The header table comes first because every Detaliu call below takes it as its master.
    IntrTable = new TQlvDBMasterTable(this);
    IntrTable->SetName("IntrTable");
    IntrTable->SetTableName("TMP_INTRARI");
    IntrTable->UpdateOptions().KeyFields = "CODINTR";
    IntrTable->SetCachedUpdates(true);
    IntrTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    IntrTable->SetPackageName("PKG_INTRARI");
    IntrTable->SetClearTempsName("EMPTY_INTRARI_TEMPTABLES");

    Intrari1 = Detaliu(this, IntrTable, "Intrari1", "TMP_INTRARI1", true);
    Intrari1->UpdateOptions().KeyFields = "CODINTR1";
    IntrLink = Detaliu(this, IntrTable, "IntrLink", "TMP_INTRLINK", false);
    IntrLinkInitial = Detaliu(this, IntrTable, "IntrLinkInitial", "TMP_INTRLINK_INITIAL", false);
    IntrProdLink = Detaliu(this, IntrTable, "IntrProdLink", "TMP_INTRPRODLINK", false);
    IntrProdLinkInitial = Detaliu(this, IntrTable, "IntrProdLinkInitial", "TMP_INTRPRODLINK_INITIAL", false);
    IntrAsteptLink = Detaliu(this, IntrTable, "IntrAsteptLink", "TMP_INTRASTEPTLINK", false);
    IntrAsteptLinkInitial = Detaliu(this, IntrTable, "IntrAsteptLinkInitial", "TMP_INTRASTEPTLINK_INITIAL", false);
    INTRARI1_INITIAL = Detaliu(this, IntrTable, "INTRARI1_INITIAL", "INTRARI1_MAN", false);
    FisaMas = Detaliu(this, IntrTable, "FisaMas", "TMP_FISAMAS", false);
    FisaMas1 = Detaliu(this, IntrTable, "FisaMas1", "TMP_FISAMAS1", false);
    DVI = Detaliu(this, IntrTable, "DVI", "TMP_DVI", true);
    NIR = Detaliu(this, IntrTable, "NIR", "TMP_NIR", true);
    NIR->UpdateOptions().KeyFields = "CODNIR";
    NirStoc = Detaliu(this, IntrTable, "NirStoc", "TMP_NIRSTOC", true);
    NirStoc->UpdateOptions().KeyFields = "CODNIRSTOC";
    NirStoc1 = Detaliu(this, IntrTable, "NirStoc1", "TMP_NIRSTOC1", false);
    NirSer = Detaliu(this, IntrTable, "NirSer", "TMP_NIRSER", true);
    NirSer->UpdateOptions().KeyFields = "CODNIRSER";
    Livr = Detaliu(this, IntrTable, "Livr", "TMP_LIVR", true);
    LivrTot = Detaliu(this, IntrTable, "LivrTot", "TMP_LIVRTOT", true);
    Livr1 = Detaliu(this, IntrTable, "Livr1", "TMP_LIVR1", false);
    Livr1Initial = Detaliu(this, IntrTable, "Livr1Initial", "TMP_LIVR1_INITIAL", false);
    LivrVal = Detaliu(this, IntrTable, "LivrVal", "TMP_LIVRVAL", false);
    General = Detaliu(this, IntrTable, "General", "TMP_GENERAL", false);
    ObligPIF = Detaliu(this, IntrTable, "ObligPIF", "TMP_OBLIGPIF", false);
    OBLIGPIFINITIAL = Detaliu(this, IntrTable, "OBLIGPIFINITIAL", "TMP_OBLIGPIF_INITIAL", false);
    Stingere = Detaliu(this, IntrTable, "Stingere", "TMP_STINGERE", false);
    StingereInitial = Detaliu(this, IntrTable, "StingereInitial", "TMP_STINGERE_INITIAL", false);
    IoPartDoc = Detaliu(this, IntrTable, "IoPartDoc", "TMP_IOPARTDOC", false);
    JurnalDoc = Detaliu(this, IntrTable, "JurnalDoc", "TMP_JURNAL", false);
    JurnalDoc->UpdateOptions().KeyFields = "CODJURNAL";
    Jurnal1Doc = Detaliu(this, IntrTable, "Jurnal1Doc", "TMP_JURNAL1", false);
    Jurnal1Doc->UpdateOptions().KeyFields = "CODJURNAL1";
    RulajDoc = Detaliu(this, IntrTable, "RulajDoc", "TMP_RULAJ", false);
    INTRDOCTRANSP = Detaliu(this, IntrTable, "INTRDOCTRANSP", "TMP_INTRDOCTRANSP", false);
    Dezasamblari = Detaliu(this, IntrTable, "Dezasamblari", "TMP_DEZASAMBLARI", false);
    // the user's extension rows of the header and of the lines, one pair of tables per kind; each new row belongs
    // to the header or to the current line
    for (const auto &[nume, tabela] : {std::pair{"IntrariF", "INTRARIF"}, std::pair{"IntrariAE", "INTRARIAE"},
                                       std::pair{"IntrariCF", "INTRARICF"}, std::pair{"IntrariP", "INTRARIP"},
                                       std::pair{"IntrPF", "INTRPF"}, std::pair{"INTRSUB", "INTRSUB"},
                                       std::pair{"INTRAST", "INTRAST"}, std::pair{"INTRARIFA", "INTRARIFA"},
                                       std::pair{"IntrFAst", "INTRFAST"}})
    {
        // Both names derive from the table: INTRARIF gives the working table TMP_INTRARIF and the
        // key CODINTRARIF. The toLatin1 buffers are temporaries that live only until the end of
        // the statement that makes the call.
        const String cheie = "COD" + String(tabela);
        TQlvDBDetailTable *e = Detaliu(this, IntrTable, nume, ("TMP_" + String(tabela)).toLatin1().constData(),
                                       false, cheie.toLatin1().constData());
        // The fields are reached by position, so each extension table must keep its own key first
        // and the header's code second. The code is read when the row is added, not when the
        // handler is attached.
        e->OnNewRecord = [this](TDataSet *d)
        {
            d->Fields(0)->SetAsInteger(-1);
            d->Fields(1)->SetValue(IntrTable->Fields(fINTRARI_CodIntr)->Value());
        };
        ExtensiiAntet.push_back(e);
    }
    for (const auto &[nume, tabela] : {std::pair{"IntrariF1", "INTRARIF1"}, std::pair{"IntrariAE1", "INTRARIAE1"},
                                       std::pair{"IntrariCF1", "INTRARICF1"}, std::pair{"IntrariP1", "INTRARIP1"},
                                       std::pair{"Intr1PF", "INTR1PF"}, std::pair{"INTR1SUB", "INTR1SUB"},
                                       std::pair{"INTR1AST", "INTR1AST"}, std::pair{"INTRARIFA1", "INTRARIFA1"},
                                       std::pair{"Intr1FAst", "INTR1FAST"}})
    {
        const String cheie = "COD" + String(tabela);
        TQlvDBDetailTable *e = Detaliu(this, IntrTable, nume, ("TMP_" + String(tabela)).toLatin1().constData(),
                                       false, cheie.toLatin1().constData());
        // The parent here is the row Intrari1 stands on at that moment, so the caller must be on
        // the right line before it appends an extension row.
        e->OnNewRecord = [this](TDataSet *d)
        {
            d->Fields(0)->SetAsInteger(-1);
            d->Fields(1)->SetValue(Intrari1->Fields(fINTRARI1_CodIntr1)->Value());
        };
        ExtensiiLinii.push_back(e);
    }

    // The views have to exist from here on: the next statements hang a handler on V_LISTA_INTRARI
    // and call it.
    CreeazaViews();
    // the document type is the view's identifier, so one text serves every type
    V_LISTA_INTRARI->OnCustomizeSqlText = [this](TObject *)
    {
        // The filtered select is wrapped as aPG so that the list and the lookup by key can each
        // add a WHERE of their own around it. TipDocument() is read whenever the handler runs, so
        // a changed type takes effect only after the text is written again.
        const String text =
            "SELECT * FROM (SELECT L.CODINTR, L.TIPDOC, L.PREFIXDOC, L.SERIADOC, L.NRDOC, L.DATADOC, "
            "L.PARTENER, L.VALDOC, L.TVADOC, L.ANULAT, L.BLOCAT, L.OPERAT FROM <OWNER>.V_LISTA_INTRARI L "
            "WHERE L.TIPDOC = " +
            IntToStr(TipDocument()) + ") aPG";
        V_LISTA_INTRARI->SQL()->SetText(text + "\n <where_filter>");
        V_LISTA_INTRARI->SQLFilteredByPK()->SetText(text + " WHERE CODINTR = <pk_code>");
    };

    // Called once by hand, so the list has a text before the event first fires; it is written for
    // the type the module has at this point.
    V_LISTA_INTRARI->OnCustomizeSqlText(V_LISTA_INTRARI);

    // the extension tables' working tables carry the fields the firm configured before the details open
    IntrTable->BeforeOpen = [this](TDataSet *) { ExecStoredProc("PKG_INTRARI.TMP_EXT", dynamic_cast<TQlvSQLConnection *>(SQLConnection())); };
    IntrTable->AfterOpen = [this](TDataSet *d) { IntrTableAfterOpen(d); };
    IntrTable->BeforeClose = [this](TDataSet *d) { IntrTableBeforeClose(d); };
    IntrTable->AfterClose = [this](TDataSet *d) { IntrTableAfterClose(d); };
    IntrTable->OnNewRecord = [this](TDataSet *d) { IntrTableNewRecord(d); };
    IntrTable->BeforeNetCancel = [this](TObject *s) { IntrTableBeforeNetCancel(s); };
    Intrari1->BeforeOpen = [this](TDataSet *d) { Intrari1BeforeOpen(d); };
    Intrari1->AfterOpen = [this](TDataSet *d) { Intrari1AfterOpen(d); };
    Intrari1->OnNewRecord = [this](TDataSet *d) { Intrari1NewRecord(d); };
    NIR->AfterOpen = [this](TDataSet *d) { NIRAfterOpen(d); };
    NIR->OnNewRecord = [this](TDataSet *d) { NIRNewRecord(d); };
    // The ordering index is set up in NirStocAfterOpen, so the table opens with no index named.
    // LivrTot and the other tables with this handler follow the same pattern.
    NirStoc->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NirStoc->AfterOpen = [this](TDataSet *d) { NirStocAfterOpen(d); };
    NirStoc->AfterScroll = [this](TDataSet *d) { NirStocAfterScroll(d); };
    NirStoc->OnNewRecord = [this](TDataSet *d) { NirStocNewRecord(d); };
    NirSer->AfterOpen = [this](TDataSet *d) { NirSerAfterOpen(d); };
    NirSer->OnNewRecord = [this](TDataSet *d) { NirSerNewRecord(d); };
    Livr->AfterOpen = [this](TDataSet *d) { LivrAfterOpen(d); };
    Livr->OnNewRecord = [this](TDataSet *d) { LivrNewRecord(d); };
    LivrTot->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    LivrTot->AfterOpen = [this](TDataSet *d) { LivrTotAfterOpen(d); };
    LivrTot->OnNewRecord = [this](TDataSet *d) { LivrTotNewRecord(d); };
    for (TQlvDBDetailTable *t : {LivrVal, ObligPIF, IoPartDoc})
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    LivrVal->AfterOpen = [](TDataSet *d) { Index(d, "CodLivr1", "CodLivr1", true); };
    IoPartDoc->AfterOpen = [](TDataSet *d) { Index(d, "CodPart", "CodPart", true); };
    // These columns are looked up by name and skipped when absent, so the table may open without
    // them; the two indexes below still name CodObligPIF and Termen.
    ObligPIF->AfterOpen = [](TDataSet *d)
    {
        if (TField *f = d->FindField("TERMEN"))
            f->SetEditMask("99.99.9999");
        if (TField *f = d->FindField("PROCENT"))
            f->SetDisplayFormat("#,##0.00");
        if (TField *f = d->FindField("VALOARE"))
            f->SetDisplayFormat("#,###.00");
        Index(d, "CodObligPIF", "CodObligPIF", false);
        Index(d, "Termen", "Termen", false);
    };
    FisaMas->AfterOpen = [this](TDataSet *d) { FisaMasAfterOpen(d); };
    FisaMas->OnNewRecord = [this](TDataSet *d) { FisaMasNewRecord(d); };
    FisaMas1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    FisaMas1->AfterOpen = [this](TDataSet *d) { FisaMas1AfterOpen(d); };
    FisaMas1->OnNewRecord = [this](TDataSet *d) { FisaMas1NewRecord(d); };

    LeagaSalvarea();
    // Runs after the views are made, because it may attach a handler to V_INTRARI_FACT.
    QlvDBModuleCreate();
}

// IntrTableAfterClose may have freed these objects already; it leaves null pointers, and deleting
// null does nothing. The shared pointer is cleared only when it names this instance, so destroying
// a second module leaves the first one reachable.
TIntrariDB::~TIntrariDB()
{
    ElibereazaCarnete();
    delete DocStatus;
    DocStatus = nullptr;
    delete DetaliiET;
    DetaliiET = nullptr;
    if (IntrariDB == this)
        IntrariDB = nullptr;
}

TQlvDBModule *TIntrariDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TIntrariDB(AOwner, UseSQLConnection);
}

void TIntrariDB::QlvDBModuleCreate()
{
    ViewMareIntrExt = Kc("ViewMareIntrExt") == 1;
    // The flag is the reverse of the permission: it is true for a user who has not been granted
    // BLIND.
    KConstBlind = !AccesGranted("BLIND");
    SkipValidareUM1 = KcBool("SkipValidareUM1");
    SkipValidareUM2 = KcBool("SkipValidareUM2");
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    NeedExtensieIntrFAst = CheckExistaExtensie("IntrFAst", conn);
    NeedExtensieIntr1FAst = CheckExistaExtensie("Intr1FAst", conn);
    NeedExtensieIntr1F = CheckExistaExtensie("IntrariF1", conn);
    NeedExtensieIntrAE1 = CheckExistaExtensie("IntrariAE1", conn);
    NeedExtensieIntrPF1 = CheckExistaExtensie("Intr1PF", conn);
    NeedExtensieIntrCF1 = CheckExistaExtensie("IntrariCF1", conn);
    // Both conditions are needed: the constant asks for the extension columns in the list, and the
    // table must exist before its structure is read into Coloane_IntrariF.
    if (ViewMareIntrExt && ExistaTabela("INTRARIF", conn))
    {
        PreiaStructVariabila("INTRARIF", 2, Coloane_IntrariF.get());
        V_INTRARI_FACT->OnAddConfigColumns = [this](TObject *s) { AddColConfigIntrariF(s); };
    }
    std::unique_ptr<TStringList> tipuri = std::make_unique<TStringList>();
    tipuri->SetCommaText("101,102,6,7,1,9,2,3,4");
    checkStructExtensieForTipDocs(tipuri.get(), conn);
    // Returns an open cursor over the configured fields of one extension table, in INDEXLOCAL
    // order. The name is compared with an upper-case column, so Tabela must be passed in capitals.
    // The caller owns the cursor, and the members below keep it for the life of the module unless
    // it is read again.
    auto info = [conn](const char *Tabela)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(conn);
        q->SetSQLText(String("SELECT UPPER(NUMECAMP) AS NUMECAMP, CAPTION, NOMLINK, LOOKUPDISPLAY FROM "
                             "<OWNER>.CFGTABLES CFG, <OWNER>.CFGTABLES1 CFG1 WHERE CFG.CODCFGTABLE = "
                             "CFG1.CODCFGTABLE AND UPPER(CFG.NUMETABELA) = '") +
                      Tabela + "' ORDER BY INDEXLOCAL");
        q->Open();
        return q;
    };
    InfoIntrariF = info("INTRARIF");
    InfoIntrariF_Predef.reset(GetCursorValPredef("INTRARIF"));
    InfoIntrariAE = info("INTRARIAE");
    InfoIntrariAE_Predef.reset(GetCursorValPredef("INTRARIAE"));
}

void TIntrariDB::ElibereazaCarnete()
{
    // The loop goes over the addresses of the members, so the members themselves become null and
    // not just a copy. That lets opening, closing and the destructor call this in any order, and
    // the null tests in the new-record handlers depend on it.
    for (TCarnetDoc **c : {&CarnetReceptii, &CarnetLivrari, &CarnetNP, &CarnetFisaMas, &CarnetAutofacturare})
    {
        delete *c;
        *c = nullptr;
    }
}

void TIntrariDB::IntrTableAfterOpen(TDataSet *d)
{
    d->Fields(fINTRARI_ValDoc)->SetDisplayFormat("#,##0.00#");
    for (int32_t i : {fINTRARI_SoldPart, fINTRARI_ValSuplim, fINTRARI_ValTransport})
        d->Fields(i)->SetDisplayFormat("#,##0.00");
    d->Fields(fINTRARI_DataDoc)->SetEditMask("99.99.9999");
    d->Fields(fINTRARI_DataRefScad)->SetEditMask("99.99.9999");
    // The books are tied to the document type, which can differ from one opening to the next, so
    // the old ones go and new ones are made each time.
    ElibereazaCarnete();
    const int32_t tip = TipDocument();
    CarnetReceptii = new TCarnetDoc(41, NIR, fNIR_CarnetNir, fNIR_NrNir, -1, -1, true, false, false);
    CarnetLivrari = new TCarnetDoc(40, Livr, fLIVR_CarnetLivr, fLIVR_NrLivr, -1, -1, true, false, false);
    CarnetLivrari->IndexMacheta = 1;
    if (tip == 7)
        CarnetFisaMas =
            new TCarnetDoc(100, FisaMas, fFISAMAS_CARNETDOC, fFISAMAS_NRDOC, fFISAMAS_SERIADOC, -1, true, false, false);
    // The book exists for every document of types 1 and 9, self-invoiced or not;
    // Need_Use_Carnet_AutoF decides later whether it gives the number. MachetaAreCarnet is true
    // only for types 7 and 4, so CarnetNP and this book are never both present.
    if (tip == 1 || tip == 9)
        CarnetAutofacturare = new TCarnetDoc(tip, IntrTable, fINTRARI_CarnetDoc, fINTRARI_NrDoc, fINTRARI_SeriaDoc, -1,
                                             true, false, false);
    HasCarnetDoc = MachetaAreCarnet();
    if (HasCarnetDoc)
        CarnetNP = new TCarnetDoc(tip, IntrTable, fINTRARI_CarnetDoc, fINTRARI_NrDoc, fINTRARI_SeriaDoc, -1, true,
                                  false, false);
    // Deleting first covers an opening that finds the objects of an earlier one still there.
    delete DocStatus;
    DocStatus = new TQlvDocStatus;
    DocStatus->InitDoc(tip, IntrTable, nullptr);
    delete DetaliiET;
    DetaliiET = new TDetaliiETObj;
    DetaliiET->InitDoc(tip, IntrTable, nullptr);
    // Each opening starts with two empty lists; IntrTableBeforeClose drops them.
    PMPObj = std::make_unique<TStringList>();
    PMPObjInitial = std::make_unique<TStringList>();
}

void TIntrariDB::IntrTableBeforeClose(TDataSet *)
{
    PMPObj.reset();
    PMPObjInitial.reset();
}

void TIntrariDB::IntrTableAfterClose(TDataSet *)
{
    delete DocStatus;
    DocStatus = nullptr;
    delete DetaliiET;
    DetaliiET = nullptr;
    ElibereazaCarnete();
}

// Fills a new header. The order matters in places: general defaults are written first and then
// overridden by type or constant, and the number is taken only after the type, the subunit and the
// date have been set.
void TIntrariDB::IntrTableNewRecord(TDataSet *d)
{
    const int32_t tip = TipDocument();
    auto set = [d](int32_t Pos, const Variant &v) { d->Fields(Pos)->SetValue(v); };
    set(fINTRARI_ProRata, Variant(static_cast<long long>(Kc("ProRata"))));
    if (FactInAsteptare())
        set(fINTRARI_TipFactura, 9);
    set(fINTRARI_TipDoc, tip);
    if (g_AnLuna)
    {
        set(fINTRARI_An, g_AnLuna->Lucru().An);
        set(fINTRARI_Luna, g_AnLuna->Lucru().Luna);
    }
    // The books learn the subunit before they are asked for a number. CarnetNP uses it further
    // down in this handler, while the reception and delivery books keep it for the rows added
    // later. Books that this document type lacks are null and are skipped.
    const int64_t sub = GetSubunitateDoc(0, false);
    set(fINTRARI_Subunitate, Variant(static_cast<long long>(sub)));
    for (TCarnetDoc *c : {CarnetReceptii, CarnetLivrari, CarnetNP})
        if (c)
            c->SubunitateDocument = int32_t(sub);
    set(fINTRARI_Operat, Kc("IntrNeoperat") == 1 || Kc("IntrNeoperatUsr") == 1 ? 0 : 1);
    set(fINTRARI_Blocat, 0);
    set(fINTRARI_TipET, 0);
    // Replaces the 0 written just above when the firm wants new documents to start blocked.
    if (KConst && KConst->K_BlocajIntrari && KConst->K_BlocajIntrari->AsBoolean())
        set(fINTRARI_Blocat, 1);
    set(fINTRARI_ContSuplim, Variant(static_cast<long long>(Kc(tip == 9 ? "CSuplimCursFA" : "CValSuplim"))));
    set(fINTRARI_TipSAFT, 0);
    set(fINTRARI_Anulat, 0);
    set(fINTRARI_TipTVA, (tip == 1 || tip == 3 || tip == 4) && Kc("ImplicitProRata") == 1 ? 4 : 1);
    set(fINTRARI_Bugetare, 0);
    set(fINTRARI_TipRepSuplim, Variant(static_cast<long long>(Kc("TipRepSuplim"))));
    // The type is used as an index into QlvMachete, so a type outside its bounds leaves the prefix
    // unset instead of reading past the table.
    if (tip >= 0 && tip < NrMachete)
        set(fINTRARI_PrefixDoc, QlvMachete[tip].Prefix);
    set(fINTRARI_Transportator, 0);
    set(fINTRARI_TipTranzactie, NotaReparatii() ? 10 : NotaDeRebut() ? 9 : tip == 2 ? 0 : tip == 4 ? 7 : 1);
    set(fINTRARI_ORDONANTAT, 0);
    if (tip == 1 || tip == 9)
    {
        if (Kc("PlatiOrdFurn") == 1)
        {
            set(fINTRARI_CodAnaliza, Variant(static_cast<long long>(Kc("ProiectAnaliza"))));
            set(fINTRARI_ORDONANTAT, 1);
        }
        if (Kc("ExclusPlata") == 1)
            set(fINTRARI_ExclusPlata, 1);
        if (IsTVAIncasare())
            set(fINTRARI_TVAIncasare, 1);
        set(fINTRARI_StadiuWMS, 0);
    }
    // The other types get SCHIMB only when SuplimClase is 1; for type 7 the field is left alone
    // whatever the constant says.
    if (tip != 7 && Kc("SuplimClase") == 1)
        set(fINTRARI_SCHIMB, 1);
    set(fINTRARI_Moneda, 0);
    // The last date is offered only when the constant asks for it and a date has been remembered;
    // otherwise the document date is left as it stands.
    if (Kc("MemoZiIntrari") == 1 && double(LastDate) != 0)
        d->Fields(fINTRARI_DataDoc)->SetAsDateTime(LastDate);
    // The due-date reference starts equal to the document date. When there is no date yet it stays
    // empty, and GetDataReferintaScadente falls back to the document date later.
    if (!d->Fields(fINTRARI_DataDoc)->IsNull() && d->Fields(fINTRARI_DataDoc)->AsDateTime() > 0)
        d->Fields(fINTRARI_DataRefScad)->SetAsDateTime(d->Fields(fINTRARI_DataDoc)->AsDateTime());
    // The book is chosen before the number, since SetNrDoc follows SetCarnetDoc in both branches.
    // The self-invoice branch runs only when the new row already has Autofacturare equal to 1.
    if (HasCarnetDoc && CarnetNP)
    {
        CarnetNP->SetCarnetDoc();
        CarnetNP->SetNrDoc();
    }
    else if (Need_Use_Carnet_AutoF())
    {
        CarnetAutofacturare->SetCarnetDoc();
        CarnetAutofacturare->SetNrDoc();
    }
    // Type 2 received transaction 0 above, or 9 or 10 for a scrap or repair note. TipTranzAE equal
    // to 1 turns that into 5 and equal to 2 into 6; any other value keeps what was set.
    if (tip == 2)
    {
        if (Kc("TipTranzAE") == 1)
            set(fINTRARI_TipTranzactie, 5);
        else if (Kc("TipTranzAE") == 2)
            set(fINTRARI_TipTranzactie, 6);
    }
    // a pending delivery note gets its header extension row
    if (NeedExtensieIntrFAst && tip == 2 && FactInAsteptare())
        if (auto *e = dynamic_cast<TDataSet *>(FindComponent("IntrFAst")); e && e->Active())
        {
            // Append fires the handler attached in the constructor, which writes the -1 key and
            // the header's code. The row is posted at once, so it exists even if the user enters
            // nothing in it.
            e->Append();
            e->Post();
        }
}

void TIntrariDB::Intrari1BeforeOpen(TDataSet *d)
{
    // Intrari1AfterOpen selects IndexLocal again once the table is open.
    d->SetIndexName(String());
}

void TIntrariDB::Intrari1AfterOpen(TDataSet *d)
{
    d->Fields(fINTRARI1_Cant)->SetDisplayFormat("#,##0.#####");
    d->Fields(fINTRARI1_Valoare)->SetDisplayFormat("#,##0.####");
    d->Fields(fINTRARI1_TVA)->SetDisplayFormat("#,###.###");
    d->Fields(fINTRARI1_AdDim)->SetDisplayFormat("#,##0.##");
    d->Fields(fINTRARI1_PU)->SetDisplayFormat(FormatPUIntrari(Kc("ZecPUIntrari")));
    d->Fields(fINTRARI1_DataAchizAvizSub)->SetEditMask("99/99/9999");
    d->Fields(fINTRARI1_TG)->SetEditMask("99/99/9999");
    d->Fields(fINTRARI1_TermenContract)->SetEditMask("99.99.9999");
    // The definition outlives a close, so it is added only the first time; the index itself is
    // selected at every opening.
    if (d->IndexDefs().IndexOf("IndexLocal") < 0)
        d->IndexDefs().Add("IndexLocal", "IndexLocal");
    d->SetIndexName("IndexLocal");
}

void TIntrariDB::Intrari1NewRecord(TDataSet *d)
{
    if (g_AnLuna)
    {
        d->Fields(fINTRARI1_An)->SetAsInteger(g_AnLuna->Lucru().An);
        d->Fields(fINTRARI1_Luna)->SetAsInteger(g_AnLuna->Lucru().Luna);
    }
    // The counter only moves forward here, also for a line that is later cancelled, so positions
    // may have gaps but the handler does not hand out the same one twice. With the counter at 7
    // the new line gets 8.
    ++LastIntr1IndexLocal;
    d->Fields(fINTRARI1_IndexLocal)->SetAsInteger(LastIntr1IndexLocal);
    d->Fields(fINTRARI1_CoefDiscMaj)->SetAsInteger(1);
    d->Fields(fINTRARI1_Custodie)->SetValue(IntrTable->Fields(fINTRARI_Custodie)->Value());
    // a reception that records markup gives the new line the markup of its current stock row
    TNIR_LIVR_Obj *nir = IntrEditForm ? IntrEditForm->NIR_Negru : nullptr;
    // A markup of 0 leaves the field untouched, so the line keeps no value rather than an explicit
    // zero.
    if (nir && nir->AdaosLaNir())
        if (const double proc = nir->ProcentAdaos(); proc != 0)
            d->Fields(fINTRARI1_ProcAdaos)->SetAsFloat(proc);
}

void TIntrariDB::NIRAfterOpen(TDataSet *d)
{
    FormatDataCuOra(d->Fields(fNIR_DataNir));
    d->Fields(fNIR_Valoare)->SetDisplayFormat("#,##0.######");
    Index(d, "CodNIR", "CodNIR", false);
}

void TIntrariDB::NIRNewRecord(TDataSet *d)
{
    d->Fields(fNIR_Blocat)->SetAsInteger(0);
    d->Fields(fNIR_Anulat)->SetAsInteger(0);
    // The constant is phrased in the negative: 1 means receptions start as not operated, and
    // anything else, a missing constant included, gives 1.
    d->Fields(fNIR_Operat)->SetAsInteger(Kc("NirIntrNeoperat") == 1 ? 0 : 1);
    TField *doc = IntrTable->Fields(fINTRARI_DataDoc);
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // An empty document date goes in as 0, which DataReceptieNoua answers with 0 in every mode, so
    // the reception gets no date either.
    const TDateTime r = DataReceptieNoua(doc->IsNull() ? TDateTime(0) : doc->AsDateTime(), Kc("SysDateNIR"),
                                         Kc("OraDoc") == 1, Now(), lucru.An, lucru.Luna);
    // Zero is a real day in TDateTime, 30 December 1899, so it must not be stored; the field is
    // cleared to null.
    if (double(r) == 0)
        d->Fields(fNIR_DataNir)->Clear();
    else
        d->Fields(fNIR_DataNir)->SetAsDateTime(r);
    d->Fields(fNIR_TipNir)->SetAsInteger(TipDocument());
    d->Fields(fNIR_Gest)->SetAsInteger(0);
    // When the book reports that it supplied a number from its deleted list, the reception keeps
    // that one and no new number is drawn. Otherwise the change is recorded first, then the book
    // is set, then the number.
    if (!CarnetReceptii || CarnetReceptii->GetFromDeletedList())
        return;
    CarnetReceptii->RecordChange();
    CarnetReceptii->SetCarnetDoc();
    CarnetReceptii->SetNrDoc();
}

void TIntrariDB::NirStocAfterOpen(TDataSet *d)
{
    d->Fields(fNIRSTOC_CantFurn)->SetDisplayFormat("#,##0.#####");
    d->Fields(fNIRSTOC_CantNir)->SetDisplayFormat("#,##0.#####");
    d->Fields(fNIRSTOC_Pret)->SetDisplayFormat("#,##0.######");
    d->Fields(fNIRSTOC_Valoare)->SetDisplayFormat("#,##0.######");
    d->Fields(fNIRSTOC_Supliment)->SetDisplayFormat("#,##0.##");
    // CodNir leads the index, so the positions of one reception stay together, in line order, with
    // CodNirStoc settling ties.
    Index(d, "Ordinea", "CodNir;IndexMaster;CodNirStoc", true);
}

void TIntrariDB::NirStocAfterScroll(TDataSet *d)
{
    // The serials always follow the current stock row through this filter. Code that has to see
    // the serials of all positions must lift the filter first, and any scroll in NirStoc puts it
    // back. While NirSer is closed nothing is set, since there is nothing to filter yet.
    if (!NirSer->Active())
        return;
    NirSer->SetFilter("CodNirStoc = " + IntToStr(d->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt()));
    NirSer->SetFiltered(true);
}

// Carries the lot of the consumed material to a new stock row. It applies only to type 7, with
// NPPropagLot equal to 1 and IntrProdLink open; in every other case the row is left as it is.
void TIntrariDB::NirStocNewRecord(TDataSet *d)
{
    if (TipDocument() != 7 || Kc("NPPropagLot") != 1 || !IntrProdLink->Active())
        return;
    const int64_t linie = Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    // Locate moves IntrProdLink to the first link of the current line, and only that link is used.
    // Intrari1 must therefore stand on the line that the stock row belongs to.
    if (!IntrProdLink->Locate("CODINTR1", Variant(static_cast<long long>(linie)), {}))
        return;
    const int64_t mat = IntrProdLink->Fields(fINTRPRODLINK_CODLINIECOMANDA)->AsLargeInt();
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT TIP FROM <OWNER>.CMDPRODMAT WHERE CODCMDPRODMAT = :COD");
    q.ParamByName("COD").SetAsLargeInt(mat);
    q.Open();
    // A missing material row counts as not finished product, so the lot is fetched only when the
    // row exists and its TIP is 0.
    const bool produsFinit = !q.Eof() && q.Fields(0)->AsInteger() == 0;
    q.Close();
    if (!produsFinit)
        return;
    // The same query object takes a second statement, so it was closed above and COD is bound
    // again. SQL_GET and SQL_FromDual keep the call to the package function usable in either
    // database dialect.
    q.SetSQLText("SELECT " + SQL_GET("PKG_INTRARI.GETSERIILOTCONSUM", ":COD") + SQL_FromDual());
    q.ParamByName("COD").SetAsLargeInt(mat);
    q.Open();
    // The field can be written only in insert or edit state; a row that is in neither is put into
    // edit first.
    if (d->State() != dsInsert && d->State() != dsEdit)
        d->Edit();
    d->Fields(fNIRSTOC_SerieLot)->SetAsString(q.Eof() ? String() : q.Fields(0)->AsString());
}

void TIntrariDB::NirSerAfterOpen(TDataSet *d)
{
    for (int32_t i : {fNIRSER_DataProd, fNIRSER_TG, fNIRSER_DataProd1, fNIRSER_TG1})
        d->Fields(i)->SetEditMask("99.99.9999");
    Index(d, "Serie", "Serie", false);
}

// Fills a new serial from the stock row it belongs to. Both datasets come as arguments, so it does
// not depend on the module's own tables; Stoc must stand on the parent row and Ser must already be
// in insert state.
void CompleteazaSerieNoua(TDataSet *Ser, TDataSet *Stoc)
{
    Ser->Fields(fNIRSER_CodNirStoc)->SetValue(Stoc->Fields(fNIRSTOC_CodNirStoc)->Value());
    Ser->Fields(fNIRSER_Paritate)->SetValue(Stoc->Fields(fNIRSTOC_Paritate)->Value());
    TField *tg = Stoc->Fields(fNIRSTOC_TG);
    // The expiry date goes into both TG fields, and only when the stock row has a real one. The
    // controls are held back so that the grid does not react between the two writes.
    if (!tg->IsNull() && tg->AsDateTime() > 0)
    {
        Ser->DisableControls();
        Ser->Fields(fNIRSER_TG)->SetAsDateTime(tg->AsDateTime());
        Ser->Fields(fNIRSER_TG1)->SetAsDateTime(tg->AsDateTime());
        Ser->EnableControls();
    }
    Ser->Fields(fNIRSER_Stare)->SetAsInteger(1);
    Ser->Fields(fNIRSER_CodSerie)->SetAsInteger(-1);
    // For serial type 1 a serial stands for a single piece, so the quantity starts at 1; for the
    // other types it starts at 0 and has to be entered.
    Ser->Fields(fNIRSER_CantNir)->SetAsInteger(Stoc->Fields(fNIRSTOC_TipSerie)->AsInteger() == 1 ? 1 : 0);
}

void TIntrariDB::NirSerNewRecord(TDataSet *d)
{
    CompleteazaSerieNoua(d, NirStoc);
}

void TIntrariDB::LivrAfterOpen(TDataSet *d)
{
    FormatDataCuOra(d->Fields(fLIVR_DataLivr));
}

void TIntrariDB::LivrNewRecord(TDataSet *d)
{
    d->Fields(fLIVR_Operat)->SetAsInteger(1);
    d->Fields(fLIVR_Anulat)->SetAsInteger(0);
    // The delivery takes the document's date unchanged, without the working month rules that
    // DataReceptieNoua applies to receptions.
    d->Fields(fLIVR_DataLivr)->SetValue(IntrTable->Fields(fINTRARI_DataDoc)->Value());
    d->Fields(fLIVR_TipLivr)->SetAsInteger(TipDocument());
    if (!CarnetLivrari)
        return;
    // Unlike NIRNewRecord, this does not ask for a number from the deleted list; each new delivery
    // goes straight through the book.
    CarnetLivrari->RecordChange();
    CarnetLivrari->SetCarnetDoc();
    CarnetLivrari->SetNrDoc();
}

void TIntrariDB::LivrTotAfterOpen(TDataSet *d)
{
    d->Fields(fLIVRTOT_Cant)->SetDisplayFormat("#,##0.#####");
    d->Fields(fLIVRTOT_PretInreg)->SetDisplayFormat("#,##0.##");
    d->Fields(fLIVRTOT_PretAchiz)->SetDisplayFormat("#,##0.##");
    for (int32_t i : {fLIVRTOT_PMP, fLIVRTOT_PMPValuta, fLIVRTOT_PMPDoc, fLIVRTOT_PMPValutaDoc})
        d->Fields(i)->SetDisplayFormat("#,##0.####");
    Index(d, "CodLivr", "CodLivr", true);
}

void TIntrariDB::LivrTotNewRecord(TDataSet *d)
{
    d->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(0);
    d->Fields(fLIVRTOT_Gest)->SetAsInteger(0);
    d->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(0);
    d->Fields(fLIVRTOT_DenGestIoArt)->SetAsString("?\r?");
}

void TIntrariDB::FisaMasAfterOpen(TDataSet *d)
{
    d->FieldByName("DATADOC")->SetEditMask("99.99.9999");
}

void TIntrariDB::FisaMasNewRecord(TDataSet *d)
{
    // The sheet belongs to the line that is current when it is added.
    d->FieldByName("CODINTR1")->SetValue(Intrari1->Fields(fINTRARI1_CodIntr1)->Value());
    if (CarnetFisaMas)
    {
        // IntrTableNewRecord does not pass the subunit to this book, so it is read from the header
        // here, just before the number is taken. That also covers an existing document opened for
        // editing.
        CarnetFisaMas->SubunitateDocument = int32_t(IntrTable->Fields(fINTRARI_Subunitate)->AsLargeInt());
        CarnetFisaMas->SetCarnetDoc();
        CarnetFisaMas->SetNrDoc();
    }
}

void TIntrariDB::FisaMas1AfterOpen(TDataSet *d)
{
    if (d->IndexDefs().IndexOf("IndexLocal") < 0)
        d->IndexDefs().Add("IndexLocal", "INDEXLOCAL");
    d->SetIndexName("IndexLocal");
}

void TIntrariDB::FisaMas1NewRecord(TDataSet *d)
{
    // The value is tied to the sheet FisaMas stands on, so that table must be on the right row
    // before a value is added.
    d->FieldByName("CODFISAMAS")->SetValue(FisaMas->FieldByName("CODFISAMAS")->Value());
}

bool TIntrariDB::NotaReparatii() const
{
    // There are two ways to be a repair note: the flag, set through Marcheaza when the form is
    // opened by code, or the view the user opened the header from. The scrap and pending checks
    // below work the same way.
    return isNotaReparatii || DinView(IntrTable, this, "ViewMareIntrProdRep");
}

bool TIntrariDB::NotaDeRebut() const
{
    return isNotaDeRebut || DinView(IntrTable, this, "ViewMareIntrProdRebut");
}

bool TIntrariDB::FactInAsteptare() const
{
    return isFactInAsteptare || DinView(IntrTable, this, "V_INTRARI_AE_ASTEPTARE") ||
           DinView(IntrTable, this, "V_INTRARI_FACTAVIZ_ASTEPTARE");
}

TDateTime TIntrariDB::GetDataReferintaScadente() const
{
    // A null or zero reference date counts as not set, and the document date takes its place.
    TField *r = IntrTable->Fields(fINTRARI_DataRefScad);
    if (!r->IsNull() && r->AsDateTime() > 0)
        return r->AsDateTime();
    return IntrTable->Fields(fINTRARI_DataDoc)->AsDateTime();
}

bool TIntrariDB::MachetaAreCarnet() const
{
    const int32_t tip = TipDocument();
    if (tip == 7)
        return true;
    // Either constant is enough to turn the book on. IntrTableAfterOpen keeps the answer in
    // HasCarnetDoc, so a constant changed while the document is open has no effect until it is
    // opened again.
    if (tip == 4)
        return Kc("CarnetBonAchizUsr") == 1 || Kc("CarnetBonAchiz") == 1;
    return false;
}

bool TIntrariDB::Need_Use_Carnet_AutoF() const
{
    // The order of the tests matters: the field is read only once the book is known to exist and
    // the header to be open.
    return CarnetAutofacturare && IntrTable->Active() && IntrTable->Fields(fINTRARI_Autofacturare)->AsInteger() == 1;
}

bool TIntrariDB::NeedValidareUnicitate() const
{
    const int32_t tip = TipDocument();
    if (tip == 7)
        return false;
    // Only the value 2 switches the check off; a missing constant reads 0 and so keeps it on.
    if (tip == 4)
        return Kc("ValidareBonAchiz") != 2;
    return true;
}

int32_t TIntrariDB::GetLastIntr1IndexLocal() const
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // Reads the saved lines, not the working table, so lines added in this session are not
    // counted. MAX over no rows is null, which COALESCE turns into 0, and a closed header asks for
    // code 0.
    q.SetSQLText("SELECT COALESCE(MAX(INDEXLOCAL), 0) FROM <OWNER>.INTRARI1 WHERE CODINTR = :COD");
    q.ParamByName("COD").SetAsLargeInt(IntrTable->Active() ? IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt() : 0);
    q.Open();
    return q.Eof() ? 0 : int32_t(q.Fields(0)->AsInteger());
}

// Returns what is still to be distributed: REST of the current Dezasamblari row minus the sum of
// quantity times purchase price over the stock rows. With REST 100 and rows of 2 at 30 and 1 at 25
// the result is 100 - 85 = 15; a negative result means more was received than was available. A
// closed or empty table counts as 0.
double TIntrariDB::GetValInchidereDezagregare() const
{
    double rest = 0;
    if (Dezasamblari->Active() && !Dezasamblari->IsEmpty())
    {
        TryToPost(Dezasamblari);
        rest = Dezasamblari->FieldByName("REST")->AsFloat();
    }
    double primit = 0;
    if (NirStoc->Active() && !NirStoc->IsEmpty())
    {
        // Pending edits are posted first so that the sum includes the row being typed.
        TryToPost(NirStoc);
        // The walk moves the cursor, so the user's row is remembered and the controls are held
        // back. Going back to the bookmark also brings the serial filter back to that row, through
        // NirStocAfterScroll.
        const TBookmark b = NirStoc->GetBookmark();
        NirStoc->DisableControls();
        for (NirStoc->First(); !NirStoc->Eof(); NirStoc->Next())
            primit += NirStoc->Fields(fNIRSTOC_CantNir)->AsFloat() * NirStoc->Fields(fNIRSTOC_PretAchiz)->AsFloat();
        NirStoc->GotoBookmark(b);
        NirStoc->EnableControls();
    }
    return rest - primit;
}

// Returns a table of object codes with the share left after natural loss, indexed by CodObiect.
// The caller owns it and must delete it. When CantNIRCoefPerisab is 2 the result is null, so the
// caller has to test it.
TQlvDBSQLTable *TIntrariDB::GetTabelaPerisabilitati()
{
    if (Kc("CantNIRCoefPerisab") == 2)
        return nullptr;
    auto *conn = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // The query below takes every code in TMP_MANEVRA, so codes left by earlier work must go
    // first. The clearing, the filling and the query use the same connection.
    CurataTabla("TMP_MANEVRA", conn);
    // every received position, whichever reception note the grid shows (and none at all)
    TMemTable *poz = NirStoc->Clone1();
    poz->SetFiltered(false);
    SetCoduriFiltru(poz, "CODOBIECT", tfAll, true, {}, conn);
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(conn);
    // A loss of 5 percent gives (100 - 5) / 100 = 0.95. Articles whose percentage is null or 0 are
    // left out, so an object not found in the result has no loss to apply.
    q->SetSQLText("SELECT O.CODOBIECT, (100 - A.PROCPERISAB) / 100 AS COEF FROM <OWNER>.NARTOBJ O, <OWNER>.NART A "
                  "WHERE A.CODARTICOL = O.CODARTICOL AND O.CODOBIECT IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA) "
                  "AND COALESCE(A.PROCPERISAB, 0) <> 0");
    q->Open();
    Index(q.get(), "CodObiect", "CodObiect", true);
    return q.release();
}

namespace
{
// Tells whether a count is above zero. The statement must return the count in its first column and
// have a parameter named COD.
bool Numara(TConnection *Conn, const String &Sql, int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(Conn)));
    q.SetSQLText(Sql);
    q.ParamByName("COD").SetAsLargeInt(Cod);
    q.Open();
    return !q.Eof() && q.Fields(0)->AsLargeInt() > 0;
}
} // namespace

bool TIntrariDB::ExistaRezervari(int64_t CodNirStoc) const
{
    // Reservations that carry a CODCOMANDA1F are not counted; null and 0 both mean that it is not
    // set.
    return Numara(SQLConnection(),
                  "SELECT COUNT(*) FROM <OWNER>.REZERVATS WHERE CODNIRSTOC = :COD AND COALESCE(CODCOMANDA1F, 0) = 0",
                  CodNirStoc);
}

bool TIntrariDB::ImbunatatireStinsa(int64_t CodIntr1) const
{
    return Numara(SQLConnection(), "SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK WHERE CODINTR1 = :COD", CodIntr1);
}

bool ExistaLinkDVI(int64_t CodIntr1)
{
    // Goes over the main connection, as a free function has no module to ask. The given line is
    // searched as the linked one, CODLINIEAVIZ, and the document that holds the link must be of
    // type 5.
    return Numara(Qlv32_MainSQLConnection,
                  "SELECT COUNT(*) FROM <OWNER>.INTRLINK L JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR1 = L.CODINTR1 "
                  "JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR WHERE L.CODLINIEAVIZ = :COD AND I.TIPDOC = 5",
                  CodIntr1);
}

void TIntrariDB::ShowRecord(int64_t Cod, const String &FldName)
{
    DeschideDupaCod(SQLConnection(), "INTRARI", "CODINTR", "INTRARI1", "CODINTR1", Cod, FldName);
}

void TIntrariDB::CautareDupaNir(TObject *)
{
    int32_t nr = 0;
    // A cancelled dialog ends the search without any message; the upper limit is the largest
    // 32-bit integer.
    if (!InputIntegerValue("Numar nir :", "Introdu numar Nir:", nr, 0, 2147483647))
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    q.SetSQLText("SELECT CODINTR FROM <OWNER>.NIR WHERE TIPNIR = :TIP AND NRNIR = :NR");
    q.ParamByName("TIP").SetAsInteger(TipDocument());
    q.ParamByName("NR").SetAsInteger(nr);
    q.Open();
    TDataSet *browse = IntrTable->CurrentViewDataset();
    bool gasit = false;
    // Several receptions may bear the same number, so each document is tried until one is found in
    // the list being browsed. A document the current view does not show counts as not found, and
    // with no view open the loop does not run; in both cases the message below appears.
    for (q.First(); !q.Eof() && !gasit && browse; q.Next())
    {
        const int64_t cod = q.Fields(0)->AsLargeInt();
        gasit = cod > 0 && browse->Locate("CODINTR", Variant(static_cast<long long>(cod)), {});
    }
    q.Close();
    if (!gasit)
        MultiLangMsgDlg("Nu exista nici un nir cu acest numar !", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

bool DeschideIntrare(int64_t CodIntr, int32_t TipDoc, bool AutoEdit)
{
    TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, Qlv32_MainSQLConnection);
    IntrariDB->FromListe = true;
    // The type must be set before the list opens, because the select of V_LISTA_INTRARI is written
    // from TipDocument().
    IntrariDB->SetTag(TipDoc);
    TQlvDBDataViewInfo *v = IntrariDB->V_LISTA_INTRARI;
    TDataSet *lista = v->GetView(TipDoc);
    if (!lista)
        return false;
    // read afresh: a list kept open from an earlier document does not show the documents saved since
    if (lista->Active())
        lista->Close();
    lista->Open();
    // A document that is not in the list for this type is not opened, so a wrong TipDoc ends in
    // false.
    if (!lista->Locate("CODINTR", Variant(static_cast<long long>(CodIntr)), {}))
        return false;
    v->EditOneRecord(TipDoc, nullptr, 0, CodIntr, AutoEdit, false, nullptr);
    // The answer comes from the header table itself: true only if it is open once EditOneRecord
    // has returned.
    return IntrariDB->IntrTable->Active();
}

void InregistreazaIntrari()
{
    // the window as registered under its class name (a test may put its own in its place)
    auto fereastra = [](TComponent *o) -> TComponent *
    {
        // The class is looked up at each opening and not at registration, so it may be registered
        // later; without one the result is null.
        auto forma = FindEditFormClass("TFrmIntrari");
        return forma ? forma(o) : nullptr;
    };
    TRandEditForm r = RandEditForm(IntrariDB, &TIntrariDB::Make, &TIntrariDB::V_LISTA_INTRARI, fereastra);
    r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &a)
    {
        // The cast needs no check because the module is the one made by TIntrariDB::Make, given to
        // RandEditForm above.
        auto *i = static_cast<TIntrariDB *>(m);
        i->FromListe = true;
        // the list's text is written for the type before it opens
        i->SetTag(a.TipDoc);
    };
    // The flags are only ever raised here, and a name that is not recognised is ignored.
    // NotaDeRebut, NotaReparatii and FactInAsteptare read them when a new header is filled.
    r.Marcheaza = [](TQlvDBModule *m, const String &Flag)
    {
        auto *i = static_cast<TIntrariDB *>(m);
        if (Flag == "isNotaDeRebut")
            i->isNotaDeRebut = true;
        else if (Flag == "isNotaReparatii")
            i->isNotaReparatii = true;
        else if (Flag == "isFactInAsteptare")
            i->isFactInAsteptare = true;
    };
    // A type that already has a form keeps it, so calling this again, or after another
    // registration, replaces nothing.
    for (int32_t tip : {1, 2, 3, 4, 6, 7, 9})
        if (!AreEditForm(tip))
            InregistreazaEditForm(tip, r);
}
