// The note window's filling from a template or a stored note: the header values the note takes, and the lines
// with their sides' symbols and obligations, values kept or reversed.
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"

#include "session/ConstGlobals.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Empties the open note and fills it from a stored one. EmptyTemps asks the line rules first, then
// deletes the lines and the rows of the dependent tables. ImportaDinSablonul reads the source
// header and lines from the database, copies the header values, then appends the lines one by one,
// multiplying each value by the caller's sign and writing obligations for partner sides. It does
// not remove existing lines, so a caller that wants a replacement must clear them beforehand.
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;

constexpr auto *Posteaza = &NcPosteaza;

// The SQL of a side's symbol: the partner's obligation account, the person's, or the plain account.
String SimbolLatura(bool Debit, const String &PartenerSablon, const TAnLuna &L)
{
    // The result is one select column, SIMBOLD or SIMBOLC, and relies on the query naming NC1 as
    // C1.
    const String d = Debit ? "D" : "C";
    const String luna = IntToStr(int64_t(L.An)) + ", " + IntToStr(int64_t(L.Luna));
    // The line's own partner wins; when it is null or 0, the partner of the source header is used.
    // With a header partner of 77, a line without one gets its symbol from 77's settings.
    const String partener = "CASE WHEN COALESCE(C1.CODPART,0) <> 0 THEN C1.CODPART ELSE " + PartenerSablon + " END";
    const String caractPart = SQL_GET("PKG_NOMPART.GET_PART_COD_CARACT_LUNA", partener + ", " + luna);
    const String caractPers = SQL_GET("PKG_NOMPERS.GET_PERS_COD_CARACT_LUNA", "C1.AGENT, " + luna);
    // the person's credit side reads the debit index, as the payroll notes were kept
    const String contPart = SQL_GET("PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG", "1200, C1.ICONT" + d + ", " + caractPart);
    const String contPers =
        SQL_GET("PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG", String(Debit ? "1100" : "1101") + ", C1.ICONTD, " + caractPers);
    // The partner flag is tested before the person flag, so a side carrying both is resolved as a
    // partner.
    return "CASE WHEN COALESCE(C1.PART" + d + ",0) = 1 THEN " + SQL_GET("PKG_PLANCONTURI.GETSIMBOLCONT", contPart) +
           " WHEN COALESCE(C1.PERS" + d + ",0) = 1 THEN " + SQL_GET("PKG_PLANCONTURI.GETSIMBOLCONT", contPers) +
           " ELSE " + SQL_GET("PKG_PLANCONTURI.GETSIMBOLCONT", "C1.CONT" + d) + " END SIMBOL" + d;
}
} // namespace

// Returns false when a line may not be deleted, and the caller must then stop. The pending line is
// posted and the filter removed first, so that the check and the deletion both see all the lines.
bool TFrmNc::EmptyTemps()
{
    TDataSet *l = DBNc->Nc1;
    Posteaza(l);
    NcFiltreaza(l, String());
    // the line rules may refuse: then nothing at all is deleted
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t cod = I(l, fNC1_CodNC1);
        // The second rule is asked only for positive keys, because lines added in memory carry
        // negative ones.
        if (DBNc->AreCheltAvans(cod) || (cod > 0 && DBNc->ImbunatatireStinsa(cod)))
            return false;
    }
    try
    {
        while (!l->IsEmpty())
        {
            // Each delete moves the cursor, so the first row is taken again until the table is
            // empty.
            l->First();
            l->Delete();
        }
    }
    catch (const EAbort &)
    {
        // A delete stopped by EAbort is turned into the same refusal as the rules above, and the
        // dependent tables are left alone.
        return false;
    }
    for (TDataSet *d : {static_cast<TDataSet *>(DBNc->General), static_cast<TDataSet *>(DBNc->ObligPIF),
                        static_cast<TDataSet *>(DBNc->RulajDoc), static_cast<TDataSet *>(DBNc->Jurnal1Doc),
                        static_cast<TDataSet *>(DBNc->JurnalDoc)})
        if (d && d->Active())
        {
            // Rows hidden by a filter would make the table look empty and remain behind.
            NcFiltreaza(d, String());
            while (!d->IsEmpty())
            {
                d->First();
                d->Delete();
            }
        }
    return true;
}

void TFrmNc::ImportaDinSablonul(int64_t CodNC, int32_t Semn)
{
    TDataSet *t = DBNc->NcTable, *l = DBNc->Nc1;
    TQlvDBSQLTable antet(nullptr);
    antet.SetConnection(Qlv32_MainSQLConnection);
    antet.SetSQLText("SELECT * FROM <OWNER>.NC WHERE CodNC = " + IntToStr(CodNC));
    antet.Open();
    // Without a source header nothing in the note is changed.
    if (antet.Eof())
        return;
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    // The number and the remark typed by the user are kept; the source fills them only when they
    // are 0 or blank. The fields in the list below are overwritten in any case.
    if (F(t, fNC_NrDoc) == 0)
        t->Fields(fNC_NrDoc)->SetValue(antet.FieldByName("NRDOC")->AsVariant());
    if (Trim(NcStr(t, fNC_Obs)).isEmpty())
        t->Fields(fNC_Obs)->SetValue(antet.FieldByName("OBS")->AsVariant());
    for (const char *c : {"MONEDA", "CURS", "PART", "JURNALTVA", "TIPTRANZ", "TIPTVA"})
        t->FieldByName(c)->SetValue(antet.FieldByName(c)->AsVariant());
    t->Fields(fNC_Sablon)->SetAsInteger(Tag() == 35 ? 0 : -1);
    // The partner goes into the SQL text as a number, so a null becomes 0.
    const String partener = IntToStr(antet.FieldByName("PART")->IsNull() ? 0 : antet.FieldByName("PART")->AsLargeInt());
    // Marks the import on DBNc until the method ends, also when a post throws.
    struct Import
    {
        TDBNc *m;
        explicit Import(TDBNc *M) : m(M) { m->ImportDinSablon = true; }
        ~Import() { m->ImportDinSablon = false; }
    } import(DBNc);
    // The symbols are worked out for the working month, not for the month of the source note, so
    // they follow the account settings in force now.
    const TAnLuna luna = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(Qlv32_MainSQLConnection);
    // The order by INDEXLOCAL gives the new lines the same sequence as the source.
    linii.SetSQLText("SELECT C1.*, " + SimbolLatura(true, partener, luna) + ", " + SimbolLatura(false, partener, luna) +
                     " FROM <OWNER>.NC1 C1 WHERE C1.CodNC = " + IntToStr(CodNC) + " ORDER BY C1.INDEXLOCAL");
    linii.Open();
    Posteaza(l);
    for (; !linii.Eof(); linii.Next())
    {
        l->Append();
        // The line is tied to the open note's key, not to the source's CODNC.
        l->Fields(fNC1_CodNC)->SetAsLargeInt(I(t, fNC_CodNC));
        auto copiaza = [&](int Camp, const char *Nume) { l->Fields(Camp)->SetValue(linii.FieldByName(Nume)->AsVariant()); };
        copiaza(fNC1_PartD, "PARTD");
        copiaza(fNC1_PartC, "PARTC");
        copiaza(fNC1_ContD, "CONTD");
        copiaza(fNC1_ContC, "CONTC");
        copiaza(fNC1_IContD, "ICONTD");
        copiaza(fNC1_IContC, "ICONTC");
        copiaza(fNC1_TipLinieTVA, "TIPLINIETVA");
        // A null value counts as 0. With sign -1, a source value of 120.50 becomes -120.50.
        l->Fields(fNC1_Valoare)->SetAsFloat(Semn * (linii.FieldByName("VALOARE")->IsNull()
                                                        ? 0.0
                                                        : linii.FieldByName("VALOARE")->AsFloat()));
        copiaza(fNC1_CodGest, "CODGEST");
        // These two come from the computed columns of the query and not from the stored row.
        copiaza(fNC1_SimbolContD, "SIMBOLD");
        copiaza(fNC1_SimbolContC, "SIMBOLC");
        copiaza(fNC1_CodCentru, "CODCENTRU");
        copiaza(fNC1_CodAnalizaNod, "CODANALIZANOD");
        copiaza(fNC1_CodAuto, "CODAUTO");
        copiaza(fNC1_Obs, "OBS");
        copiaza(fNC1_CodPart, "CODPART");
        copiaza(fNC1_Agent, "AGENT");
        copiaza(fNC1_PersD, "PERSD");
        copiaza(fNC1_PersC, "PERSC");
        // The line is posted before its obligations are written, and the flags are then read from
        // the source row.
        l->Post();
        if (linii.FieldByName("PARTD")->AsInteger() == 1)
            ScrieLinieObligatii(Func_tsNotaContabilaDebit());
        if (linii.FieldByName("PARTC")->AsInteger() == 1)
            ScrieLinieObligatii(Func_tsNotaContabilaCredit());
        Posteaza(l);
        NcFiltreaza(DBNc->ObligPIF, String());
    }
}
