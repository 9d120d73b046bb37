// The detail tables of an output document around their own events (indexes when they open, defaults of new rows,
// the line limit of invoices, the automatic extension row of a line, the quantity hold of invoiced delivery-note
// lines, the clones released around refreshes), and the values of the document that come from orders and delivery
// notes or count in the partner's debt situation.
#include "documents/outputs/NIesiriDB.h"

#include "documents/outputs/IesiriConst.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Controls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

using iesiri::Kc;

namespace
{
// The name serves as both index name and field list, and the lookup keeps a table that is opened
// again from registering it twice. With Activ false the index is only made available and the
// current order stays.
void Index(TDataSet *d, const char *Nume, bool Activ)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Nume);
    if (Activ)
        d->SetIndexName(Nume);
}

void FormatCamp(TDataSet *d, const char *Camp, const char *Fmt)
{
    if (TField *f = d->FindField(Camp))
        f->SetDisplayFormat(Fmt);
}

void Masca(TDataSet *d, std::initializer_list<const char *> Campuri)
{
    for (const char *c : Campuri)
        if (TField *f = d->FindField(c))
            f->SetEditMask("99.99.9999");
}

// A missing column is skipped without an error, so the new-row defaults below can name columns a
// table lacks.
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(v);
}

// Null and missing both count as 0, which lets the sums below run without checks, but the caller
// can't tell them from a real zero.
double Num(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Gives the first column of the first row; no row and a null value both come back as 0.
double Scalar(TConnection *c, const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(dynamic_cast<TQlvSQLConnection *>(c));
    q.SetSQLText(Sql);
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
}

// The clone's filter, switched off whatever happens while it is read.
struct TFiltruClona
{
    TDataSet *d;
    TFiltruClona(TDataSet *Clona, const String &Filtru) : d(Clona)
    {
        // Filtering is off while the text changes, then on only if there is a text. An empty
        // filter is therefore a request for all the rows, whatever was set before.
        d->SetFiltered(false);
        d->SetFilter(Filtru);
        d->SetFiltered(!Filtru.isEmpty());
    }
    // Clears the filter instead of restoring the earlier one, so two of these must not be nested
    // on the same clone: the inner one would end the outer one's filter too.
    ~TFiltruClona()
    {
        d->SetFiltered(false);
        d->SetFilter(String());
    }
    TFiltruClona(const TFiltruClona &) = delete;
    TFiltruClona &operator=(const TFiltruClona &) = delete;
};

// The kind of the module in focus (the sales window's), else this one's.
int32_t TipInFocus(const TIesiriDB *m)
{
    return IesiriDB ? IesiriDB->TipDocument() : m->TipDocument();
}
} // namespace

TQlvSQLConnection *TIesiriDB::Conexiune() const
{
    return dynamic_cast<TQlvSQLConnection *>(SQLConnection());
}

// Must run before LeagaEvenimenteDetalii, which sets handlers on tables created here, and after
// IesTable exists, since they all take it as master.
void TIesiriDB::LeagaDetalii()
{
    // the extension tables of the kinds other than invoices and delivery notes, and the input documents the output
    // makes with their lines (the framework numbers those)
    struct TDet
    {
        // Address of the module's own pointer, so the loop can store the new table in the member
        // itself.
        TQlvDBDetailTable **T;
        const char *Nume, *Tabela, *Cheie;
        bool Numerotat;
    };
    for (const TDet &e : {TDet{&MonetarExt, "MonetarExt", "TMP_MONETAREXT", "CODMONETAREXT", false},
                          TDet{&Monetar1Ext, "Monetar1Ext", "TMP_MONETAR1EXT", "CODMONETAR1EXT", false},
                          TDet{&BonConsExt, "BonConsExt", "TMP_BONCONSEXT", "CODBONCONSEXT", false},
                          TDet{&BonCons1Ext, "BonCons1Ext", "TMP_BONCONS1EXT", "CODBONCONS1EXT", false},
                          TDet{&IESBF, "IESBF", "TMP_IESBF", "CODIESBF", false},
                          TDet{&IES1BF, "IES1BF", "TMP_IES1BF", "CODIES1BF", false},
                          TDet{&DIMINEXT, "DIMINEXT", "TMP_DIMINEXT", "CODDIMINEXT", false},
                          TDet{&DIMIN1EXT, "DIMIN1EXT", "TMP_DIMIN1EXT", "CODDIMIN1EXT", false},
                          TDet{&MARIRIEXT, "MARIRIEXT", "TMP_MARIRIEXT", "CODMARIRIEXT", false},
                          TDet{&MARIRI1EXT, "MARIRI1EXT", "TMP_MARIRI1EXT", "CODMARIRI1EXT", false},
                          TDet{&IESSUB, "IESSUB", "TMP_IESSUB", "CODIESSUB", false},
                          TDet{&IES1SUB, "IES1SUB", "TMP_IES1SUB", "CODIES1SUB", false},
                          TDet{&Intrari, "Intrari", "TMP_INTRARI", "CODINTR", true},
                          TDet{&Intrari1, "Intrari1", "TMP_INTRARI1", "CODINTR1", true}})
    {
        // The module owns the table and frees it.
        auto *d = new TQlvDBDetailTable(this);
        d->SetName(e.Nume);
        // Edits stay in the client's cache until they are applied.
        d->SetCachedUpdates(true);
        d->SetMasterTable(IesTable);
        d->SetTableName(e.Tabela);
        d->UpdateOptions().KeyFields = e.Cheie;
        if (e.Numerotat)
            d->SetAutoNumbering(true);
        *e.T = d;
    }
}

void TIesiriDB::LeagaEvenimenteDetalii()
{

    // The index name is cleared before each open and chosen again afterwards, so a reopening
    // doesn't depend on the index left from the last time. Livr1 gets CodIes1 registered but not
    // active.
    Livr1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Livr1->AfterOpen = [](TDataSet *d) { Index(d, "CodIes1", false); };
    struct TIndexActiv
    {
        TQlvDBDetailTable *T;
        const char *Index;
    };
    for (const TIndexActiv &t : {TIndexActiv{LivrVal, "CodLivr1"}, TIndexActiv{Intrari, "CodIntr"},
                                 TIndexActiv{Intrari1, "CodIntr1"}, TIndexActiv{NIR, "CodNIR"},
                                 TIndexActiv{NIRSTOC, "CodNirStoc"}, TIndexActiv{IoPartDoc, "CodPart"}})
    {
        t.T->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
        // Copied out and captured by value: the handler runs long after this loop, when t and the
        // list it refers to are gone.
        const char *n = t.Index;
        t.T->AfterOpen = [n](TDataSet *d) { Index(d, n, true); };
    }
    NIRSER->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NIRSER->AfterOpen = [this](TDataSet *d)
    {
        Index(d, "CodNirStoc", true);
        Masca(d, {"TG", "DataProd"});
        // the clone looks serials up by their text
        TDataSet *c = NIRSER->Clone();
        // The index is set on the clone alone, so NIRSER itself stays in CodNirStoc order.
        Index(c, "Serie", true);
    };
    ModPlata->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    ModPlata->AfterOpen = [](TDataSet *d)
    {
        Index(d, "TipPlata", true);
        FormatCamp(d, "Valoare", "#,##0.00");
        FormatCamp(d, "Suma", "#,##0.00");
    };
    // Addressed by position: the second column of the table must remain the one that starts at 0.
    ModPlata->OnNewRecord = [](TDataSet *d) { d->Fields(1)->SetAsInteger(0); };
    ObligPIF->BeforeOpen = [this](TDataSet *d)
    {
        d->SetIndexName(String());
        // only a cash-register document numbers its obligations on the client
        ObligPIF->SetAutoNumbering(TipDocument() == 16);
    };
    ObligPIF->AfterOpen = [](TDataSet *d)
    {
        // Both indexes are only registered; neither is made active here.
        Index(d, "CodObligPIF", false);
        Index(d, "Termen", false);
        Masca(d, {"Termen"});
        FormatCamp(d, "Valoare", "#,##0.00");
        FormatCamp(d, "Rest", "#,###.00");
    };
    MonetarLink->AfterOpen = [](TDataSet *d) { FormatCamp(d, "Valoare", "#,##0.00"); };
    // Decimals show only when present: 12.5 keeps its decimal, 12 shows none.
    IesDisc->AfterOpen = [](TDataSet *d) { FormatCamp(d, "Valoare", "#,##0.##"); };
    TVAMonetar->AfterOpen = [this](TDataSet *d) { TVAMonetarAfterOpen(d); };

    // The clone is released before the refresh and built again after it. The form may not exist,
    // hence the test in each handler.
    Jurnal1Doc->BeforeRefresh = [this](TDataSet *)
    {
        if (IesiriEditForm)
            IesiriEditForm->ReleaseClonaJurnal();
    };
    Jurnal1Doc->AfterRefresh = [this](TDataSet *)
    {
        if (IesiriEditForm)
            IesiriEditForm->CreazaClonaJurnal();
    };
    // Unlike the journal's clone, this one is only released; no handler set here builds it again.
    Iesiri1->BeforeRefresh = [this](TDataSet *)
    {
        if (IesiriEditForm)
            IesiriEditForm->ElibereazaClonaDiscount();
    };

    Iesiri1->OnNewRecord = [this](TDataSet *d) { Iesiri1NewRecord(d); };
    // An insert runs BeforeInsert, then OnNewRecord, then AfterInsert. A refusal at the line limit
    // therefore uses up no index, and the extension row is added once the new line has its values.
    Iesiri1->BeforeInsert = [this](TDataSet *d) { Iesiri1BeforeInsert(d); };
    Iesiri1->AfterInsert = [this](TDataSet *d) { Iesiri1AfterInsert(d); };
    IesLink->AfterPost = [this](TDataSet *d) { IesLinkAfterPost(d); };
    // a new document's lines count from 1; an edited one's go on after the highest index it holds
    IesTable->OnNewRecord = [this, anterior = IesTable->OnNewRecord](TDataSet *d)
    {
        LastIes1IndexLocal = 0;
        if (anterior)
            anterior(d);
    };
    // The earlier handler goes first, so lines it brings in are counted by ReiaIndexLocal. Both
    // handlers chain to the one found at wiring time, so this method should run once, after those
    // are set.
    IesTable->AfterNetEdit = [this, anterior = IesTable->AfterNetEdit](TObject *s)
    {
        if (anterior)
            anterior(s);
        // the initial values (ValoareInitiala, ValoareInitialaCMD) are the sales window's, set as the header
        // record changes
        ReiaIndexLocal();
    };

    // the second column of an extension row is its owner: the header, or the current line
    for (TQlvDBDetailTable *t : {IesiriEXT, MonetarExt, BonConsExt, IESBF, DIMINEXT, MARIRIEXT, IESSUB})
        t->OnNewRecord = [this](TDataSet *d) { d->Fields(1)->SetValue(IesTable->Fields(fIESIRI_Codies)->Value()); };
    // The owner is whichever line is current when the row is added, so Iesiri1 must already stand
    // on the right one.
    for (TQlvDBDetailTable *t : {Iesiri1EXT, Monetar1Ext, BonCons1Ext, IES1BF, DIMIN1EXT, MARIRI1EXT, IES1SUB})
        t->OnNewRecord = [this](TDataSet *d) { d->Fields(1)->SetValue(Iesiri1->Fields(fIESIRI1_Codies1)->Value()); };

    NIRSTOC->OnNewRecord = [](TDataSet *d)
    {
        for (const char *c : {"Pret", "Adaos", "TVA", "Supliment"})
            Pune(d, c, 0);
        Pune(d, "Stare", 1);
    };
    NIRSER->OnNewRecord = [this](TDataSet *d)
    {
        // The serial belongs to the current NIRSTOC row, which must be the intended one. This
        // column is required, while DataAchiz and the others are filled only where they exist.
        d->FieldByName("CodNirStoc")->SetValue(NIRSTOC->FieldByName("CodNirStoc")->Value());
        if (TField *dt = NIRSTOC->FindField("DataAchiz"))
            Pune(d, "DataProd", dt->Value());
        d->Fields(2)->SetAsInteger(-1);
        Pune(d, "Stare", 1);
        for (const char *c : {"CantNir", "Rest", "CantUM1", "RestUM1", "CantUM2", "RestUM2"})
            Pune(d, c, 0);
    };
}

void TIesiriDB::ReiaIndexLocal()
{
    LastIes1IndexLocal = 0;
    if (!Iesiri1->Active())
        return;
    // Walking the clone leaves the current line of Iesiri1 where it is. The empty filter matters,
    // as a hidden line could hold the highest index.
    TDataSet *c = Iesiri1->Clone();
    TFiltruClona f(c, String());
    for (c->First(); !c->Eof(); c->Next())
        LastIes1IndexLocal = std::max<int64_t>(LastIes1IndexLocal, Cod(c, "IndexLocal"));
}

void TIesiriDB::Iesiri1NewRecord(TDataSet *d)
{
    // Incremented before use, so the first line of a new document gets 1. A cancelled line doesn't
    // give its number back.
    ++LastIes1IndexLocal;
    d->Fields(fIESIRI1_Indexlocal)->SetAsLargeInt(LastIes1IndexLocal);
    d->Fields(fIESIRI1_Coefdiscmaj)->SetAsInteger(1);
    d->Fields(fIESIRI1_Cadou)->SetAsInteger(0);
    Pune(d, "TipLivrare", Variant(static_cast<long long>(Kc("TipLivrare"))));
}

void TIesiriDB::Iesiri1BeforeInsert(TDataSet *d)
{
    const int32_t tip = TipDocument();
    if (tip != 19 && tip != 20 && tip != 26)
        return;
    // Zero or less means no limit. RecordCount doesn't yet include the new line: with a limit of
    // 5, the fifth line passes and the sixth asks. Only a yes lets it through; any other answer
    // aborts before the row exists.
    const int64_t maxim = Kc("LiniiFactura");
    if (maxim <= 0 || d->RecordCount() < maxim)
        return;
    const String intrebare =
        maxim == 1 ? String("E permisa maxim o linie")
                   : StringReplace("Sunt permise maxim %s linii...##Continui ?", "%s", IntToStr(maxim));
    // "Prea multe linii !" is the dialog's title
    if (Mesaj(intrebare, mtConfirmation, mbYesNo, mbNo) != mrYes)
        Abort();
}

void TIesiriDB::Iesiri1AfterInsert(TDataSet *)
{
    const int32_t tip = TipDocument();
    if ((tip != 19 && tip != 20) || !NeedExtensieIesiri1EXT)
        return;
    if (!Iesiri1EXT->Active())
        Iesiri1EXT->Open();
    // Append also fires the table's OnNewRecord, which takes the owner from the current line, here
    // the one just inserted. The row is posted at once and so doesn't stay in edit.
    Iesiri1EXT->Append();
    Iesiri1EXT->FieldByName("CodIes1")->SetValue(Iesiri1->Fields(fIESIRI1_Codies1)->Value());
    Iesiri1EXT->Post();
}

// Sends the quantity to the server on every post of a link, so a changed quantity is sent again. A
// null quantity sends nothing.
void TIesiriDB::IesLinkAfterPost(TDataSet *d)
{
    if (TipDocument() != 26)
        return;
    TField *cant = d->FieldByName("Cant");
    if (cant->IsNull())
        return;
    // FloatToStr follows the locale's decimal separator. Left as 2,5 the quantity would read as
    // two arguments in the call, so it becomes 2.5.
    const String q = StringReplace(FloatToStr(cant->AsFloat()), ",", ".", {rfReplaceAll});
    Conexiune()->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.LOCK_CANTSTINSA_AVIZ(" +
                                   IntToStr(Cod(d, "CodLinieAviz")) + "," + IntToStr(Cod(d, "CodIes1")) + ",20," + q +
                                   "); END;");
}

// Counts the delivery lines drawn from a stock row, leaving out the given line and those of the
// current document. COALESCE keeps deliveries without a document in the count: a null CODIES
// compared with <> would drop them.
int32_t TIesiriDB::GetNumarLivrariDinNirstoc(int64_t CodNirstoc, int64_t Livr1Exceptie)
{
    return int32_t(Scalar(SQLConnection(),
                          "SELECT COUNT(*) FROM <OWNER>.LIVR1 L1, <OWNER>.LIVR L WHERE CODNIRSTOC = " +
                              IntToStr(CodNirstoc) + " AND CODLIVR1 <> " + IntToStr(Livr1Exceptie) +
                              " AND L.CODLIVR = L1.CODLIVR AND COALESCE(L.CODIES, 0) <> " +
                              IntToStr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt())));
}

double TIesiriDB::GetValoareComenzi()
{
    // The kind comes from the module in focus, but the lines added up are this module's.
    const int32_t tip = TipInFocus(this);
    if ((tip != 19 && tip != 20 && tip != 21 && tip != 26) || Kc("LimitaCredCMD") != 1)
        return 0;
    double s = 0;
    TDataSet *c = Iesiri1->Clone();
    // Pos counts from 1, so only link numbers that begin with CC, in either case, are added, each
    // with its TVA.
    for (c->First(); !c->Eof(); c->Next())
        if (Pos("CC", UpperCase(c->Fields(fIESIRI1_Nrdoclink)->AsString())) == 1)
            s += Num(c, "Valoare") + Num(c, "TVA");
    return s;
}

double TIesiriDB::ValoareAvizeFacturateIni()
{
    if (TipInFocus(this) != 26 || Kc("LimitaCredAviz") != 1)
        return 0;
    double s = 0;
    TDataSet *c = Iesiri1->Clone();
    for (c->First(); !c->Eof(); c->Next())
    {
        const int64_t linie = c->Fields(fIESIRI1_Codies1)->AsLargeInt();
        // Only lines with a negative key and a link are counted. Locate moves the cursor of
        // IesLink, and the reads below depend on it; it is not put back afterwards.
        if (linie >= 0 || !IesLink->Locate("CodIes1", Variant(static_cast<long long>(linie)), {}))
            continue;
        double coef = Scalar(SQLConnection(), "SELECT COEFDISCMAJ FROM <OWNER>.IESIRI1 WHERE CODIES1=" +
                                                  IntToStr(Cod(IesLink, "CodLinieAviz")));
        // Scalar gives 0 for a missing line or a null coefficient, which would wipe out the value,
        // so 1 is used.
        if (coef == 0)
            coef = 1;
        // A price of 10, quantity 3, ProcTVA 20 and coefficient 1 add 10 * 3 * 1.2 = 36.
        s += coef * Num(IesLink, "PretAviz") * Num(IesLink, "Cant") * (Num(c, "ProcTVA") / 100 + 1);
    }
    return s;
}

// For kind 20 the value is built from the lines with TVA included; otherwise it is the header's,
// or 0 for kind 26 unless LimitaCredAviz is 1. A line of 100 with TVA 20 adds 240 at coefficient
// 2, and 120 at coefficient 0 or null.
double TIesiriDB::GetValDocSitDatorii()
{
    const int32_t tip = TipInFocus(this);
    if (tip == 20)
    {
        double s = 0;
        TFiltruClona f(Iesiri1->Clone(), String());
        for (f.d->First(); !f.d->Eof(); f.d->Next())
        {
            const double coef = Num(f.d, "CoefDiscMaj");
            s += (Num(f.d, "Valoare") + Num(f.d, "TVA")) * (coef == 0 ? 1 : coef);
        }
        return s;
    }
    if (tip == 26 && Kc("LimitaCredAviz") != 1)
        return 0;
    return IesTable->Fields(fIESIRI_Valdoc)->AsFloat();
}

// Must keep the same cases as GetValDocSitDatorii: for kind 20 the TVA is already in that sum, and
// returning it here would count it twice.
double TIesiriDB::GetValTVASitDatorii()
{
    const int32_t tip = TipInFocus(this);
    if (tip == 20 || (tip == 26 && Kc("LimitaCredAviz") != 1))
        return 0;
    return IesTable->Fields(fIESIRI_Tvadoc)->AsFloat();
}

// True when at least one line has a positive CODOBLIGMAJORAT. The count is taken while the filter
// is still on.
bool TIesiriDB::FacturareMajorari()
{
    TFiltruClona f(Iesiri1->Clone(), " CODOBLIGMAJORAT <> NULL AND CODOBLIGMAJORAT > 0");
    return f.d->RecordCount() > 0;
}

// Not the negation of FacturareMajorari: a document with both sorts of lines makes both true, and
// one without lines makes both false.
bool TIesiriDB::NOT_ArticoleDinMajorari()
{
    TFiltruClona f(Iesiri1->Clone(), " CODOBLIGMAJORAT = NULL OR CODOBLIGMAJORAT = 0");
    return f.d->RecordCount() > 0;
}

bool TIesiriDB::ImbunatatireStinsa(int64_t CodIes1)
{
    return Scalar(SQLConnection(), " SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK WHERE CODIES1 = " + IntToStr(CodIes1)) >
           0;
}

// Weighted price of the line's deliveries marked DIFPRET = 1, divided by the Cant passed in, not
// by the quantity found. For Cant 10, with 4 at 5 and 6 at 10, it gives 80 / 10 = 8.
double TIesiriDB::GetPretInregMediu(double Cant, int64_t CodIes1)
{
    if (Cant == 0)
        return 0;
    // A row still being edited is posted first, so that the clone's sum includes it.
    if (LivrTot->State() == dsEdit || LivrTot->State() == dsInsert)
        LivrTot->Post();
    TFiltruClona f(LivrTot->Clone(), "CodIesInt1 = " + IntToStr(CodIes1) + " AND DIFPRET = 1");
    double s = 0;
    for (f.d->First(); !f.d->Eof(); f.d->Next())
        s += Num(f.d, "Cant") * Num(f.d, "PretInreg");
    return s / Cant;
}

void TIesiriDB::TVAMonetarAfterOpen(TDataSet *d)
{
    FormatCamp(d, "Valoare", "#,##0.00");
    FormatCamp(d, "TVA", "#,##0.00");
}
