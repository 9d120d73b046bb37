// The parcels window: sources, parcels and open parcels, taken quantities, new and completed parcels.
#include "documents/linesources/CPacheteRecept.h"

#include "documents/CarneteDoc.h"
#include "documents/generator/DocGenerator.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

namespace
{
void Mesaj(const String &Text, TMsgDlgType Tip)
{
    MultiLangMsgDlg(Text, String(), Tip, taCenter, {mbOK}, mbOK, 0);
}

// A missing column and a null both read as 0, so sums can run over them without a test. A misspelt
// column name therefore yields 0 and not an exception.
double Dbl(TDataSet *D, const char *Camp)
{
    TField *f = D->FindField(Camp);
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

// Same rule as Dbl, for keys: 0 stands for no key, which is why the callers test keys with > 0.
int64_t Int(TDataSet *D, const char *Camp)
{
    TField *f = D->FindField(Camp);
    return !f || f->IsNull() ? 0 : f->AsLargeInt();
}

// These joins refer to the alias PK, so a query that appends them must name the PACHETE table PK.
// They are left joins: a parcel without partner, location, delegate or number book stays in the
// list with empty columns.
const String kParteneri = " LEFT JOIN <OWNER>.NPART P ON P.CODPART = PK.CODPART LEFT JOIN <OWNER>.NAGENDA AG ON "
                          "PK.SEDIU = AG.CODAGENDA LEFT JOIN <OWNER>.NPERS PE ON PE.CODPERS = PK.DELEGAT LEFT JOIN "
                          "<OWNER>.DOCCARNETE D ON D.CODCARNET = PK.CARNETDOC";

// Needs the alias PE, which kParteneri brings in; a query using this column must also append those
// joins.
String Delegat()
{
    return "(PE.NUME||' '||PE.PRENUME)" + SQL_Cast_AsVarchar() + " AS DELEGAT";
}

// the columns of a source row after its first
String ColoaneSursa(const String &Cant, const String &CantUM1)
{
    // ALTE is the caller's subquery that sums what is already in parcels. A source with nothing
    // packed finds no row there, and without COALESCE its remainder would become null instead of
    // the whole quantity.
    const String colet = "COALESCE(ALTE.CANT, 0)", coletUM1 = "COALESCE(ALTE.CANTUM1, 0)";
    // The text starts with a comma because the caller puts the source key in front, and the rest
    // of the window reads that key as Fields(0). With 10 received and 4 already packed, REST and
    // RESTINITIAL both start at 6 and PRELUAT at 0. The cast gives the constant zero a decimal
    // type, so a taken quantity can hold fractions.
    return ", SER.SERIE, P.CODPART, P.DEN_PART, NUM1.DEN_UM1, " + Cant + " AS CANT, OBJ.DENUMIRE, " + colet +
           " AS CANTCOLETE, " + Cant + " - " + colet + " AS REST, " + Cant + " - " + colet +
           " AS RESTINITIAL, CAST(0 AS NUMERIC(20,7)) AS PRELUAT, NS.D1, NS.D2, NS.D3, COALESCE(" + CantUM1 +
           ", 0) AS CANTUM1, " + coletUM1 + " AS CANTCOLETEUM1, COALESCE(" + CantUM1 + ", 0) - " + coletUM1 +
           " AS RESTUM1, COALESCE(" + CantUM1 + ", 0) - " + coletUM1 +
           " AS RESTINITIALUM1, CAST(0 AS NUMERIC(20,7)) AS PRELUATUM1, ART.RELATIEUM1, NUM.DEN_UM, OBJ.CODOBIECT, "
           "ART.UM1, NUM1.CODUM1, OBJ.MASA, OBJ.VOLUM";
}

// Opens a query on the main connection and hands its ownership to the caller. Cached updates are
// switched on before Open, and the fields are unlocked after it, once they exist.
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    // taken quantities and forecasts stay in the window
    q->SetCachedUpdates(true);
    q->Open();
    // The window writes into computed columns such as PRELUAT, REST and MASAP, so the read-only
    // mark is taken off each field.
    for (int i = 0; i < q->FieldCount(); ++i)
        q->Fields(i)->SetReadOnly(false);
    return q;
}
} // namespace

// Builds what does not depend on the mode. ColetDeLivrat and CodIes are set by the caller
// afterwards and before showing, so the queries and the mode-dependent visibility wait for DoShow.
TEPacheteRecept::TEPacheteRecept(TDateTime aDataDoc, int64_t aSubunitatea)
    : TQlvDBEditForm(Application), FDataDoc(aDataDoc), FSubunitatea(aSubunitatea)
{
    SetName("EPacheteRecept");
    CreateTitleBar();
    SetCaption("Colete interne");
    SetClientSize(900, 600);
    DS = std::make_unique<TMemTable>();
    DS->FieldDefs().Add("CodPart", ftInteger, 0);
    DS->FieldDefs().Add("CarnetLivrC", ftInteger, 0);
    DS->FieldDefs().Add("NrLivrC", ftInteger, 0);
    DS->FieldDefs().Add("SerieLivrC", ftString, 6);
    DS->FieldDefs().Add("Masa", ftFMTBcd, 0);
    DS->FieldDefs().Add("Volum", ftFMTBcd, 0);
    DS->FieldDefs().Add("TipLivrare", ftInteger, 0);
    DS->FieldDefs().Add("CodLocatie", ftInteger, 0);
    DS->CreateDataSet();
    // 1, 2 and 3 are the positions of CarnetLivrC, NrLivrC and SerieLivrC in the definitions
    // above; a field inserted before them would shift these numbers. DS must already exist here,
    // because the object works on it.
    CarnetLivrariC = new TCarnetDoc(42, DS.get(), 1, 2, 3, -1, true, false, false);
    CarnetLivrariC->SkipLockNrOnChooseCarnet = true;
    // DS holds this single row for the life of the window. Later code only edits it, and the SQL
    // builders read the delivery kind, partner and location from it.
    DS->Append();
    CarnetLivrariC->SetCarnetDoc();
    // SetCarnetDoc may have left the row in either state, so it is posted only if it is still
    // open.
    if (DS->State() == dsInsert || DS->State() == dsEdit)
        DS->Post();
    // The three sources exist before the controls because CreeazaControale binds the grids to them
    // and hooks the change handler on DSPrel. Their tables are attached later, in Reincarca.
    DSPrel = new TDataSource(this);
    DSColete = new TDataSource(this);
    DSColeteL = new TDataSource(this);
    CreeazaControale();
}

// Defined here and not in the header, where the types held by the unique_ptr members are only
// forward-declared and could not be deleted.
TEPacheteRecept::~TEPacheteRecept() = default;

void TEPacheteRecept::DoShow()
{
    TQlvDBEditForm::DoShow();
    SetCaption(ColetDeLivrat ? "Colete de livrat" : "Colete interne");
    // The partner and location must be in DS before Reincarca, since in delivery mode the
    // open-parcel query filters on both.
    if (ColetDeLivrat)
        SetPartener();
    DS->Edit();
    // 4 is also what cbTipLivrareChange stores for list item 1, the one preselected in the box, so
    // the box and the header agree at the start. It is posted before the reload because the
    // delivery queries read it from DS.
    DS->FieldByName("TipLivrare")->SetAsInteger(ColetDeLivrat ? 4 : 3);
    DS->Post();
    Reincarca();
    AfisareControale();
}

void TEPacheteRecept::SetPartener()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT I.PARTENER, I.CODLOCATIE, AG.OBS FROM <OWNER>.IESIRI I LEFT JOIN <OWNER>.NAGENDA AG ON "
                 "AG.CODAGENDA = I.CODLOCATIE WHERE I.CODIES = " + IntToStr(CodIes));
    q.Open();
    // An output that is not found leaves the header's partner and location as they were.
    if (q.Eof())
        return;
    DS->Edit();
    DS->FieldByName("CodPart")->SetAsLargeInt(Int(&q, "PARTENER"));
    // The current partner is set before the locations view is closed and reopened, so that the
    // view is read again for the new partner.
    SetPartenerCurent_Locatii(Int(&q, "PARTENER"));
    if (TDataSet *v = DCLocatii->DataSet())
    {
        v->Close();
        v->Open();
    }
    DS->FieldByName("CodLocatie")->SetAsLargeInt(Int(&q, "CODLOCATIE"));
    DS->Post();
    BSediu->SetKeyValue(Int(&q, "CODLOCATIE"));
    BSediu->SetText(q.FieldByName("OBS")->AsString());
}

// Builds the source query of the current mode. In both forms the first column is the source key
// named by Cheie, and ALTE sums the packed quantities by that same key.
String TEPacheteRecept::SqlSursa() const
{
    // The positions come from TMP_NIRSTOC, and the client is found through the production link and
    // the customer order. Those are left joins, so a position without an order stays in the list
    // with no client, which bAddClick accepts for a parcel of any client.
    if (!ColetDeLivrat)
        return "SELECT NS.CODNIRSTOC" + ColoaneSursa("NS.CANTNIR", "NS.CANTUM1") +
               " FROM TMP_NIRSTOC NS JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = NS.CODOBIECT JOIN <OWNER>.NART ART "
               "ON ART.CODARTICOL = OBJ.CODARTICOL JOIN <OWNER>.NUM1 ON NS.UMSEC = NUM1.CODUM1 LEFT JOIN "
               "<OWNER>.NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC LEFT JOIN <OWNER>.NSERII SER ON SER.CODSERIE = "
               "NSE.CODSERIE LEFT JOIN (SELECT SUM(CANT) CANT, SUM(CANTUM1) CANTUM1, CODNIRSTOC FROM "
               "<OWNER>.PACHETEOBJ GROUP BY CODNIRSTOC) ALTE ON ALTE.CODNIRSTOC = NS.CODNIRSTOC LEFT JOIN "
               "<OWNER>.INTRPRODLINK L ON L.CODINTR1 = NS.CODINTR1 LEFT JOIN <OWNER>.COMANDA1 CC1 ON "
               "CC1.CODCOMANDA1 = " + SQL_GET("PKG_COMANDA.DINCMDCLI", "L.CODLINIECOMANDA") +
               " LEFT JOIN <OWNER>.COMANDA CC ON CC.CODCOMANDA = CC1.CODCOMANDA LEFT JOIN <OWNER>.NPART P ON "
               "CC.PARTENER = P.CODPART LEFT JOIN <OWNER>.NUM ON ART.UM1 = NUM.CODUM ORDER BY NS.CODNIRSTOC, "
               "SER.SERIE";
    // Here the client is the partner of the output itself, and only lines of the delivery kind
    // held in DS are read, so a change of kind needs a new query.
    return "SELECT L1.CODLIVR1" + ColoaneSursa("L1.CANT", "L1.CANTUM1") +
           " FROM <OWNER>.LIVR1 L1 JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES1 = L1.CODIES1 JOIN <OWNER>.IESIRI I ON "
           "I.CODIES = I1.CODIES JOIN <OWNER>.LIVR L ON L.CODIES = I.CODIES AND L1.CODLIVR = L.CODLIVR JOIN "
           "<OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = L1.CODNIRSTOC JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = "
           "NS.CODOBIECT JOIN <OWNER>.NART ART ON ART.CODARTICOL = OBJ.CODARTICOL JOIN <OWNER>.NUM1 ON NS.UMSEC = "
           "NUM1.CODUM1 LEFT JOIN <OWNER>.NIRSER NSE ON L1.CODNIRSER = NSE.CODNIRSER LEFT JOIN <OWNER>.NSERII SER ON "
           "SER.CODSERIE = NSE.CODSERIE LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER LEFT JOIN (SELECT "
           "SUM(CANT) CANT, SUM(CANTUM1) CANTUM1, CODLIVR1 FROM <OWNER>.PACHETEOBJL GROUP BY CODLIVR1) ALTE ON "
           "ALTE.CODLIVR1 = L1.CODLIVR1 LEFT JOIN <OWNER>.NUM ON ART.UM1 = NUM.CODUM WHERE I.CODIES = " +
           IntToStr(CodIes) + " AND I1.TIPLIVRARE = " + IntToStr(Int(DS.get(), "TipLivrare")) +
           " ORDER BY L1.CODLIVR1";
}

// Lists the parcel lines that belong to the sources shown; DSPrelRecordChanged then narrows them
// to one source through a filter.
String TEPacheteRecept::SqlColete() const
{
    // The order of the first two columns matters: bDelLinieColetClick passes Fields(0) as the
    // parcel, and Fields(1) with its column name as the source.
    const String cols = "SELECT PK.CODPACHETE, PKOBJ." + Cheie() +
                        ", D.SERIE AS SERIEDOC, PK.NRDOC, PK.DATAP AS DATADOC, P.DEN_PART, PK.CODPART, AG.OBS, "
                        "PKOBJ.CANT, PK.IDENTIFICATORP, " + Delegat() +
                        ", COALESCE(PK.OPERAT, 0) AS OPERAT, COALESCE(PK.BLOCAT, 0) AS BLOCAT";
    if (!ColetDeLivrat)
        return cols + " FROM TMP_NIRSTOC NS JOIN <OWNER>.PACHETEOBJ PKOBJ ON NS.CODNIRSTOC = PKOBJ.CODNIRSTOC JOIN "
                      "<OWNER>.PACHETE PK ON PKOBJ.CODPACHETE = PK.CODPACHETE" + kParteneri +
               " ORDER BY PK.CODPACHETE";
    // The delivery lines live in another table under the alias PKOBJL, so PKOBJ.CANT becomes
    // PKOBJL.CANT. The dot in the pattern keeps the replacement to alias prefixes.
    return StringReplace(cols, "PKOBJ.", "PKOBJL.", {rfReplaceAll}) +
           " FROM <OWNER>.LIVR1 L1 JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES1 = L1.CODIES1 JOIN <OWNER>.IESIRI I ON "
           "I.CODIES = I1.CODIES JOIN <OWNER>.LIVR L ON L.CODIES = I.CODIES AND L1.CODLIVR = L.CODLIVR JOIN "
           "<OWNER>.PACHETEOBJL PKOBJL ON L1.CODLIVR1 = PKOBJL.CODLIVR1 JOIN <OWNER>.PACHETE PK ON "
           "PKOBJL.CODPACHETE = PK.CODPACHETE" + kParteneri + " WHERE I.CODIES = " + IntToStr(CodIes) +
           " AND PK.TIPLIVRARE = " + IntToStr(Int(DS.get(), "TipLivrare")) + " AND COALESCE(PK.TIPPACHET,0) = 0";
}

String TEPacheteRecept::SqlColeteL() const
{
    const String masa = SQL_GET("PKG_PACHETE.GETMASA", "PK.CODPACHETE"),
                 volum = SQL_GET("PKG_PACHETE.GETVOLUM", "PK.CODPACHETE");
    // MASA and MASAP start with the same value, as do VOLUM and VOLUMP. UpdateMasaVolPrel later
    // rewrites the P columns as forecasts and leaves the other two as the base.
    String s = "SELECT DISTINCT PK.CODPACHETE, D.SERIE AS SERIEDOC, PK.NRDOC, PK.DATAP AS DATADOC, P.DEN_PART, "
               "PK.CODPART, AG.OBS, " + masa + " AS MASA, " + volum + " AS VOLUM, PK.IDENTIFICATORP, " + Delegat() +
               ", COALESCE(PK.OPERAT, 0) AS OPERAT, COALESCE(PK.BLOCAT, 0) AS BLOCAT, " + masa + " AS MASAP, " +
               volum + " AS VOLUMP FROM <OWNER>.PACHETE PK" + kParteneri;
    // Open parcels of the subunit are listed whatever their client, so bAddClick has to compare
    // the clients itself before adding.
    if (!ColetDeLivrat)
        return s + " WHERE COALESCE(PK.OPERAT,0) = 0 AND PK.TIPPACHET = 1 AND PK.Subunitate = " +
               IntToStr(FSubunitatea) + " ORDER BY PK.CODPACHETE";
    // Delivery parcels must match the kind, partner and location in DS. An unset value is read as
    // 0, which keeps the SQL text valid.
    return s + " WHERE COALESCE(PK.OPERAT,0) = 0 AND COALESCE(PK.TIPPACHET,0) = 0 AND PK.TIPLIVRARE = " +
           IntToStr(Int(DS.get(), "TipLivrare")) + " AND PK.Subunitate = " + IntToStr(FSubunitatea) +
           " AND PK.CODPART = " + IntToStr(Int(DS.get(), "CodPart")) + " AND PK.SEDIU = " +
           IntToStr(Int(DS.get(), "CodLocatie")) + " ORDER BY PK.CODPACHETE";
}

// Replaces the three tables with fresh ones. Quantities taken but not yet sent are lost, because
// PRELUAT comes back as 0, so whoever wants to keep them must send them to the server first.
void TEPacheteRecept::Reincarca()
{
    TSursa.reset();
    TColete.reset();
    TColeteL.reset();
    TSursa = Deschide(SqlSursa());
    TColete = Deschide(SqlColete());
    TColeteL = Deschide(SqlColeteL());
    DSPrel->SetDataSet(TSursa.get());
    DSColete->SetDataSet(TColete.get());
    DSColeteL->SetDataSet(TColeteL.get());
    // The helpers keep a raw pointer to the source table and the positions of its fields, so they
    // are made again each time the table is replaced.
    PrelObj = std::make_unique<TPrelCantObj>(false, GridSursa());
    PrelObj->PrelTable = TSursa.get();
    PrelObj->fld_Initial = TSursa->FieldByName("RESTINITIAL")->Index();
    PrelObj->fld_Preluat = TSursa->FieldByName("PRELUAT")->Index();
    PrelObj->fld_Ramas = TSursa->FieldByName("REST")->Index();
    PrelUMS = std::make_unique<TPrelCantObj>(false, GridSursa());
    PrelUMS->PrelTable = TSursa.get();
    PrelUMS->fld_Initial = TSursa->FieldByName("RESTINITIALUM1")->Index();
    PrelUMS->fld_Preluat = TSursa->FieldByName("PRELUATUM1")->Index();
    PrelUMS->fld_Ramas = TSursa->FieldByName("RESTUM1")->Index();
    // Runs only after all three tables are open, since it reads the sources and writes the
    // forecasts of the open parcels.
    UpdateMasaVolPrel();
    TSursa->First();
    DSPrelRecordChanged();
}

// Totals the taken goods into DS and the parcel forecasts. It walks through clones, so the rows
// current in the grids do not move.
void TEPacheteRecept::UpdateMasaVolPrel()
{
    double masa = 0, volum = 0;
    TMemTable c;
    c.CloneCursor(*TSursa);
    for (c.First(); !c.Eof(); c.Next())
    {
        // Taking 3 pieces of mass 2.5 and 2 pieces of mass 4 gives 7.5 + 8 = 15.5.
        masa += Dbl(&c, "PRELUAT") * Dbl(&c, "MASA");
        volum += Dbl(&c, "PRELUAT") * Dbl(&c, "VOLUM");
    }
    DS->Edit();
    DS->FieldByName("Masa")->SetAsFloat(masa);
    DS->FieldByName("Volum")->SetAsFloat(volum);
    DS->Post();
    TMemTable l;
    l.CloneCursor(*TColeteL);
    for (l.First(); !l.Eof(); l.Next())
    {
        l.Edit();
        l.FieldByName("MASAP")->SetReadOnly(false);
        l.FieldByName("VOLUMP")->SetReadOnly(false);
        // The forecast starts from MASA and not from the former MASAP, so repeated calls do not
        // add up: a parcel of 20 with 15.5 taken shows 35.5 however often this runs.
        l.FieldByName("MASAP")->SetAsFloat(Dbl(&l, "MASA") + masa);
        l.FieldByName("VOLUMP")->SetAsFloat(Dbl(&l, "VOLUM") + volum);
        l.Post();
    }
}

void TEPacheteRecept::DSPrelRecordChanged()
{
    // Without a current source there is no key to filter on, so the filter is left as it was.
    if (!TColete || !TColete->Active() || TSursa->IsEmpty())
        return;
    // Gives for instance CODNIRSTOC = 512; the column name changes with the mode, and the value is
    // the first column of the source row.
    TColete->SetFilter(Cheie() + " = " + TSursa->Fields(0)->AsString());
    TColete->SetFiltered(true);
}

// Keeps the two units of the current row in step. The edited quantity goes through its own helper
// first, is then converted into the other unit, and that unit's helper follows; the mass and
// volume totals come last, when PRELUAT has its final value.
void TEPacheteRecept::DSPrelDataChange(const String &Camp)
{
    const String c = UpperCase(Camp);
    if (c == "PRELUAT")
    {
        PrelObj->PreluatChanged(nullptr);
        // SkipRelatieUM is up while Converteste writes its result, so that write cannot start a
        // conversion back.
        if (PrelUMS && !SkipRelatieUM)
        {
            CalcPreluatUM1();
            PrelUMS->PreluatChanged(nullptr);
        }
        UpdateMasaVolPrel();
    }
    else if (c == "PRELUATUM1")
    {
        if (PrelUMS && !SkipRelatieUM)
        {
            PrelUMS->PreluatChanged(nullptr);
            // No call to PrelObj is needed here, because CalcPreluatUM makes it after converting.
            CalcPreluatUM();
        }
        UpdateMasaVolPrel();
    }
}

namespace
{
// Product of the article's three parities. A missing or zero parity counts as 1 so that it does
// not wipe out the product: 2, 0 and 5 give 2 * 1 * 5 = 10. An article that cannot be found gives
// 1.
double Coeficient(TDataSet *S)
{
    const int64_t art = GetArtOfObject(Int(S, "CODOBIECT"));
    if (!KConst || !KConst->SetRecordNart(art))
        return 1;
    TDataSet *a = KConst->GetNArt();
    auto p = [a](const char *c) { return Dbl(a, c) != 0 ? Dbl(a, c) : 1; };
    return p("ParitateD1") * p("ParitateD2") * p("ParitateD3");
}
} // namespace

// One unit's taken quantity into the other's: Spre = the second unit (from PRELUAT) or the row's unit.
void TEPacheteRecept::Converteste(bool SpreUM1)
{
    TDataSet *s = TSursa.get();
    SkipRelatieUM = true;
    // Lowers the flag on every way out, an exception included; a flag left up would stop all later
    // conversions between the units.
    struct Gata
    {
        bool &b;
        ~Gata() { b = false; }
    } gata{SkipRelatieUM};
    const char *din = SpreUM1 ? "PRELUAT" : "PRELUATUM1", *in = SpreUM1 ? "PRELUATUM1" : "PRELUAT";
    // The unit is the target's: UM1 of the article when filling PRELUATUM1, CODUM1 of the row when
    // filling PRELUAT. The same unit is used for rounding below.
    const int64_t um = Int(s, SpreUM1 ? "UM1" : "CODUM1");
    const int rel = int(Int(s, "RELATIEUM1"));
    const double cant = Dbl(s, din);
    double r = 0;
    // A zero quantity skips the conversion and is written as zero, so clearing one unit clears the
    // other.
    if (cant != 0)
        r = SpreUM1 ? GetSpecificCantUM1(um, 0, false, false, rel, Dbl(s, "D1"), Dbl(s, "D2"), Dbl(s, "D3"), cant,
                                         Coeficient(s))
                    : GetSpecificCantUM(um, 0, false, false, rel, Dbl(s, "D1"), Dbl(s, "D2"), Dbl(s, "D3"), cant,
                                        Coeficient(s));
    // The row is usually already in edit when the user has typed a quantity; it is not posted
    // here.
    if (s->State() != dsEdit)
        s->Edit();
    s->FieldByName(in)->SetAsFloat(QlvRoundZecimale(r, um, SpreUM1, KConst));
}

// Only converts; the caller tells PrelUMS about the new value, unlike CalcPreluatUM, which informs
// PrelObj itself.
void TEPacheteRecept::CalcPreluatUM1()
{
    Converteste(true);
}

void TEPacheteRecept::CalcPreluatUM()
{
    Converteste(false);
    PrelObj->PreluatChanged(nullptr);
}

// Searches a clone with its filter off, so the current row stays in place, and stops at the first
// quantity above zero.
bool TEPacheteRecept::TestExistentaDate()
{
    TMemTable c;
    c.CloneCursor(*TSursa);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (Dbl(&c, "PRELUAT") > 0)
            return true;
    return false;
}

void TEPacheteRecept::bAddClick()
{
    if (TColeteL->IsEmpty())
        return;
    if (!TestExistentaDate())
    {
        Mesaj("Nu exista date de preluare !", mtInformation);
        return;
    }
    // Read before the loops and the reload, which replaces TColeteL.
    const int64_t colet = Int(TColeteL.get(), "CODPACHETE");
    if (!ColetDeLivrat)
    {
        const int64_t p = Int(TColeteL.get(), "CODPART");
        // All rows are checked before the first one is sent, so a wrong client stops the action
        // with nothing written. A client of 0 on either side passes: for a parcel of client 15, a
        // row without client is accepted and a row of client 22 is refused.
        for (TSursa->First(); !TSursa->Eof(); TSursa->Next())
        {
            const int64_t c = Int(TSursa.get(), "CODPART");
            if (Dbl(TSursa.get(), "PRELUAT") > 0 && c > 0 && p > 0 && c != p)
            {
                Mesaj("Client invalid !", mtWarning);
                return;
            }
        }
    }
    // Reloads on every exit from here on. It is declared after the checks so that a refusal above
    // leaves the taken quantities in the grid.
    struct Reload
    {
        TEPacheteRecept *f;
        ~Reload() { f->Reincarca(); }
    } reload{this};
    bool ok = true;
    // Each row is its own server call and the loop ends at the first failure; the rows before it
    // have already been sent, and the reload shows what the server holds.
    for (TSursa->First(); ok && !TSursa->Eof(); TSursa->Next())
    {
        if (Dbl(TSursa.get(), "PRELUAT") <= 0)
            continue;
        try
        {
            qlvtools::CallProc(ColetDeLivrat ? "PKG_PACHETE.INSERTOBJL" : "PKG_PACHETE.INSERTOBJ",
                               {double(colet), TSursa->Fields(0)->AsFloat(), Dbl(TSursa.get(), "PRELUAT"),
                                Dbl(TSursa.get(), "PRELUATUM1")});
        }
        catch (const Exception &e)
        {
            ok = false;
            Mesaj("Eroare la update colet !!!\r\n" + e.Message(), mtError);
        }
    }
    if (ok)
        Mesaj("Colet actualizat !", mtInformation);
}

void TEPacheteRecept::btnPacheteClick()
{
    double nr = 0;
    // Only tests that the book still has a number; nr is not used further, and the number is put
    // into DS by SetNrDoc in GenereazaPachetNou.
    if (!CarnetLivrariC->GetNextNrDoc(nr))
    {
        Mesaj("Carnetul de colete nu mai are numere disponibile !!", mtWarning);
        return;
    }
    if (!TestExistentaDate())
    {
        Mesaj("Nu exista date de preluare !", mtInformation);
        return;
    }
    // As in bAddClick, placed after the checks so that only an attempted save discards the taken
    // quantities.
    struct Reload
    {
        TEPacheteRecept *f;
        ~Reload() { f->Reincarca(); }
    } reload{this};
    GenereazaPachetNou();
}

// Fills the generator's temporary tables, one header row and one row per taken source, and saves
// them together through DoPostRecord.
void TEPacheteRecept::GenereazaPachetNou()
{
    TGenerarePachet g;
    qlvtools::CallProc("PKG_PACHETE.SETNRDOC_I", {0.0, 0.0});
    // SetNrDoc writes into the row of DS, so it is opened first and posted before its book and
    // number are copied into the parcel below.
    DS->Edit();
    CarnetLivrariC->SetNrDoc();
    if (DS->State() != dsBrowse)
        DS->Post();
    TDataSet *m = g.TmpPachete;
    // The fields are addressed by position, so this list depends on the column order of
    // TmpPachete.
    m->Append();
    m->Fields(0)->SetAsInteger(0);
    m->Fields(1)->SetAsDateTime(FDataDoc);
    m->Fields(4)->SetAsLargeInt(FSubunitatea);
    m->Fields(5)->SetAsInteger(0);
    m->Fields(6)->SetAsLargeInt(Int(DS.get(), "CarnetLivrC"));
    m->Fields(7)->SetAsLargeInt(Int(DS.get(), "NrLivrC"));
    m->Fields(15)->SetAsInteger(0);
    m->Fields(16)->SetAsInteger(0);
    m->Fields(17)->SetAsInteger(0);
    m->Fields(20)->SetAsInteger(Qlv32_MainSQLConnection->VS.AnLucru);
    m->Fields(21)->SetAsInteger(Qlv32_MainSQLConnection->VS.LunaLucru);
    m->Fields(22)->SetAsLargeInt(Int(DS.get(), "CodPart"));
    m->Fields(23)->SetAsString("PARTENER");
    m->Fields(24)->SetAsLargeInt(Int(DS.get(), "CodLocatie"));
    m->Fields(26)->SetAsLargeInt(ColetDeLivrat ? Int(DS.get(), "TipLivrare") : 3);
    m->Fields(27)->SetAsInteger(ColetDeLivrat ? 0 : 1);
    m->Post();
    // The line table follows the mode, as does the key read from Fields(0) below: a delivery line
    // or a stock position.
    TDataSet *l = ColetDeLivrat ? g.TmpPacheteObjL : g.TmpPacheteObj;
    for (TSursa->First(); !TSursa->Eof(); TSursa->Next())
    {
        const double prel = Dbl(TSursa.get(), "PRELUAT");
        if (prel <= 0)
            continue;
        l->Append();
        l->Fields(0)->SetAsInteger(-1);
        l->Fields(1)->SetAsInteger(0);
        l->Fields(2)->SetAsLargeInt(TSursa->Fields(0)->AsLargeInt());
        l->Fields(3)->SetAsFloat(prel);
        l->Fields(4)->SetAsFloat(prel);
        l->Fields(5)->SetAsFloat(Dbl(TSursa.get(), "PRELUATUM1"));
        l->Post();
    }
    // a save that fails would otherwise vanish in the reload that follows
    if (!g.DoPostRecord())
        Mesaj("Eroare la update colet !!!\r\n" + g.EroareOracle, mtError);
}

void TEPacheteRecept::bDelLinieColetClick()
{
    if (TColete->IsEmpty())
        return;
    // A parcel marked BLOCAT, shown in the grid as delivered, can no longer lose lines.
    if (Int(TColete.get(), "BLOCAT") == 1)
    {
        Mesaj("Colet livrat !", mtError);
        return;
    }
    // Remembered before the reload, which replaces the table and goes back to its first row.
    const int64_t cod = TSursa->IsEmpty() ? 0 : TSursa->Fields(0)->AsLargeInt();
    {
        // The inner block makes the reload happen before the search below, which needs the new
        // table.
        struct Reload
        {
            TEPacheteRecept *f;
            ~Reload() { f->Reincarca(); }
        } reload{this};
        try
        {
            // The name of the second column, CODNIRSTOC or CODLIVR1, goes along with its value, so
            // one procedure serves both modes.
            qlvtools::CallProc("PKG_PACHETE.DELETELINIE",
                               {TColete->Fields(0)->AsFloat(), TColete->Fields(1)->AsFloat(),
                                UpperCase(TColete->Fields(1)->FieldName())});
        }
        catch (const Exception &e)
        {
            Mesaj("Eroare la update colet !!!\r\n" + e.Message(), mtError);
        }
    }
    for (TSursa->First(); !TSursa->Eof(); TSursa->Next())
        if (TSursa->Fields(0)->AsLargeInt() == cod)
            break;
    // The reload filtered the parcels for the first source, so the filter is set again for the row
    // found.
    DSPrelRecordChanged();
}
