// The ticket's link to the document generated from it.
#include "retail/weighing/BCARFrm.h"

#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/generator/CampuriLucru.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NTvaDB.h"
#include "sales/contracts/ContractFrm.h"
#include "sales/contracts/NContractDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// The document family of a type: its header and lines tables and their keys
struct TFamilie
{
    // The members point at string literals, which live as long as the program, so the structure
    // can be copied and returned freely.
    const char *Antet, *Linii, *Cheie, *CheieLinie;
};
// Type 12 has to be tested on its own. Of the others, those below 11 are inputs and the rest
// outputs: 7 gives INTRARI, 11 and 24 give IESIRI.
TFamilie Familie(int32_t TipDoc)
{
    if (TipDoc == 12)
        return {"TRANSF", "TRANSF1", "CODTRANSF", "CODTRANSF1"};
    if (TipDoc < 11)
        return {"INTRARI", "INTRARI1", "CODINTR", "CODINTR1"};
    return {"IESIRI", "IESIRI1", "CODIES", "CODIES1"};
}

// Only the ticket's link columns are written by name
String ColoanaLegatura(const String &Camp)
{
    // A column name cannot be bound as a parameter, so it is checked against the known names
    // before it is joined into the SQL. The comparison ignores letter case and the upper-case form
    // is returned.
    const String c = UpperCase(Camp);
    if (c != "CODDOC1" && c != "CODDOC1STORNO" && c != "DOCUMENT")
        throw Exception("Coloana de legatura necunoscuta: " + Camp);
    return c;
}
} // namespace

// Builds the caption prefix, series, number, slash, date: FA, B and 15 begin it as FAB15/. The
// number is cast to text inside its COALESCE, because its replacement is an empty string and both
// must have one type. A code of 0 or less, or a document that is not found, gives a question mark.
String TFrmBCAR::InfoDocument(int32_t TipDoc, int64_t Cod)
{
    if (Cod <= 0)
        return "?";
    const TFamilie f = Familie(TipDoc);
    // a missing part is left out, not the whole caption
    auto q = qlvtools::OpenSql("SELECT COALESCE(I.PREFIXDOC, '') || COALESCE(I.SeriaDoc, '') || COALESCE(I.NrDoc" +
                               SQL_Cast_AsVarchar() + ", '') ||'/'|| COALESCE(to_char(I.DataDoc, 'dd.mm.yyyy'), '') " +
                               "FROM " + f.Antet + " I WHERE I." + f.Cheie + " = " + IntToStr(Cod));
    return q->IsEmpty() ? String("?") : q->Fields(0)->AsString();
}

// Links the ticket to a document through the key of the document's first line. Fld names the
// column for that key and Fld1, if given, the one for the caption. The stored row in BCAR and the
// window's copy in TMP_BCAR get the same values.
void TFrmBCAR::ActBCAR(int32_t TipDoc, int64_t Cod, const String &Fld, const String &Fld1)
{
    const String S = InfoDocument(TipDoc, Cod);
    // Both names are checked before the transaction starts, so an unknown one throws with nothing
    // written.
    const String camp = ColoanaLegatura(Fld), camp1 = Fld1.isEmpty() ? String() : ColoanaLegatura(Fld1);
    int64_t linie = 0, delegat = 0, partener = 0;
    // With a code below 1 the zeros set above are what gets written.
    if (Cod >= 1)
    {
        const TFamilie f = Familie(TipDoc);
        const String CR = "\r";
        String sql;
        // The three queries return the line key, the delegate and the counterpart in the same
        // order, because they are read by position. The counterpart depends on the type: a store
        // for 7, 12 and 24, a subunit for 23, otherwise the partner.
        if (TipDoc == 12)
            sql = "SELECT T1.CodTransf1,T.DELEGAT,T.CODGESTCMD PARTENER" + CR + "FROM <OWNER>.TRANSF1 T1 " + CR +
                  "     INNER JOIN <OWNER>.TRANSF T ON T.CODTRANSF = T1.CODTRANSF" + CR + "WHERE T.CODTransf  = ";
        else if (String(f.Antet) == "INTRARI")
            sql = "SELECT I1.CodIntr1, I.DELEGAT, case when i.tipdoc = 7 then i.codgestprod else I.PARTENER end "
                  "partener" +
                  CR + "FROM <OWNER>.Intrari1 I1" + CR + "     INNER JOIN <OWNER>.Intrari I ON I.CODINTR = I1.CODINTR" +
                  CR + "WHERE I.CODINTR = ";
        else
            sql = "SELECT I1.CodIes1, I.DELEGAT, case when i.tipdoc = 24 then i.CODGESTPROD when i.tipdoc = 23 then "
                  "i.CODSUBUNIT else I.PARTENER end partener" +
                  CR + "FROM <OWNER>.Iesiri1 I1" + CR + "     INNER JOIN <OWNER>.Iesiri I ON I.CODIES = I1.CODIES" +
                  CR + "WHERE I.CODIES  = ";
        // the dialect's own first row: the first line of the document
        auto q = qlvtools::OpenSql(sql + IntToStr(Cod) + (Quelvar_POSTGRES ? " ORDER BY 1 " : " ") + SQL_AndRowNum_1());
        // A document without lines leaves the three values at 0.
        if (!q->IsEmpty())
        {
            linie = q->Fields(0)->AsLargeInt();
            delegat = q->Fields(1)->AsLargeInt();
            partener = q->Fields(2)->AsLargeInt();
        }
    }
    const String bon = IntToStr(BCARTable->FieldByName("CodBCAR")->AsLargeInt());
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    {
        // The window's copy and the stored ticket change in one transaction, so they cannot part
        // ways halfway through.
        TTransactionGuard tx(*c);
        // The updates of TMP_BCAR have no WHERE and reach whatever rows it holds. Those of BCAR
        // are narrowed to the ticket's code.
        c->ExecSQL("UPDATE TMP_BCAR SET TipDoc = " + IntToStr(int64_t(TipDoc)) + ", " + camp + " = " + IntToStr(linie));
        if (!S.isEmpty() && !camp1.isEmpty())
        {
            TParams p;
            // The caption contains free text from the document, so it goes in as a parameter and a
            // quote in it does no harm to the statement.
            p.CreateParam(ftString, "s", ptInput).SetAsString(S);
            c->ExecSQL("UPDATE TMP_BCAR SET " + camp1 + " = :s", p);
        }
        c->ExecSQL("UPDATE BCAR SET TipDoc = " + IntToStr(int64_t(TipDoc)) + ", " + camp + " = " + IntToStr(linie) +
                   " WHERE CODBCAR = " + bon);
        if (!S.isEmpty() && !camp1.isEmpty())
        {
            // the stored ticket shows the same caption as its window
            TParams p;
            p.CreateParam(ftString, "s", ptInput).SetAsString(S);
            c->ExecSQL("UPDATE BCAR SET " + camp1 + " = :s WHERE CODBCAR = " + bon, p);
        }
        // Type 7 leaves the ticket's delegate and partner alone.
        if (TipDoc != 7)
        {
            const String set = " SET CodDelegat = " + IntToStr(delegat) + ", CODPARTENER = " + IntToStr(partener);
            c->ExecSQL("UPDATE BCAR" + set + " WHERE CODBCAR = " + bon);
            c->ExecSQL("UPDATE TMP_BCAR" + set);
        }
        tx.Commit();
    }
    // The updates went past the dataset, so it is refreshed after the commit to show them.
    if (auto *t = dynamic_cast<TQlvDBTable *>(BCARTable))
        t->NetRefresh();
}

namespace
{
// A missing KConst and an unset constant both give 0, which DoDocEmiseC reads as no article
// chosen.
int64_t ConstantaDoc(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

void EroareDoc(const String &Text)
{
    MultiLangMsgDlg(Text, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

void PuneCamp(TDataSet *t, const char *Camp, const Variant &v)
{
    t->FieldByName(Camp)->SetValue(v);
}
// int64_t is long on some platforms and long long on others. The cast settles on one Variant
// constructor for both.
Variant N(int64_t x)
{
    return Variant(static_cast<long long>(x));
}

// The service article of the difference line, from the firm's caches
struct TObiectDif
{
    // These defaults are what the difference line gets when the article is not found: a service
    // line with no account and no VAT.
    String TipLinie = "S", DenObiect, DenUMSec;
    int64_t CodArticol = 0, UMSec = 0, Cont = 0, ZilePlata = 0, CodTVA = 0;
    double ProcTVA = 0;
};

// Moves the firm's caches from record to record: the object, then its article, then the article's
// row for the given month. A step that finds nothing leaves its fields at their defaults.
TObiectDif GetDateObiect(int64_t CodObiect, int32_t An, int32_t Luna)
{
    TObiectDif o;
    if (!KConst || !KConst->SetRecordNartObj(CodObiect))
        return o;
    TMemTable *ob = KConst->GetNArtObj();
    // A column that the cache does not have counts as 0.
    auto nr = [ob](const char *c) { return ob->FindField(c) ? ob->FieldByName(c)->AsLargeInt() : int64_t(0); };
    o.CodArticol = nr("CODARTICOL");
    if (KConst->SetRecordNart(o.CodArticol))
    {
        TMemTable *a = KConst->GetNArt();
        // The service account is taken for articles of type 1 and stays 0 for the others.
        if (a->FieldByName("TIPARTICOL")->AsString() == "1")
        {
            o.TipLinie = "S";
            if (a->FindField("CONTSERVICIU"))
                o.Cont = a->FieldByName("CONTSERVICIU")->AsLargeInt();
        }
    }
    o.DenObiect = ob->FindField("DENUMIRE") ? ob->FieldByName("DENUMIRE")->AsString() : String();
    // Without a unit the lookup is skipped, and the name query after it as well.
    o.UMSec = nr("UM") != 0 ? GetUMSecDinUMP(nr("UM")) : 0;
    if (o.UMSec != 0)
        o.DenUMSec =
            Qlv32_MainSQLConnection->ExecSQLScalar("SELECT den_um1 FROM num1 WHERE codum1 = " + IntToStr(o.UMSec))
                .AsString();
    o.ZilePlata = nr("TERMENPLATA");
    // VAT is kept by month, so the code and the percentage are both taken for the same year and
    // month.
    if (KConst->SetRecordNart1(o.CodArticol, An, Luna))
    {
        TMemTable *r = KConst->GetNArt1();
        o.CodTVA = r->FindField("CODTVA") ? r->FieldByName("CODTVA")->AsLargeInt() : 0;
        o.ProcTVA = GetProcTVALuna(o.CodTVA, An, Luna);
    }
    return o;
}
} // namespace

// Opens the ticket's difference document if there is one, otherwise generates it and links it. It
// applies to supplier (0) and client (2) tickets that already have a document line.
void TFrmBCAR::DoDocEmiseC()
{
    TDataSet *b = BCARTable;
    const int32_t tip = b->FieldByName("TipBCAR")->AsInteger();
    if (tip != 0 && tip != 2)
        return;
    if (b->FieldByName("CodDoc1")->AsLargeInt() == 0)
        return;
    // Each direction has its own service article, which GenerareDateFC reads again for the line it
    // writes. The check comes first so that no document is started without it.
    if (tip == 0 && ConstantaDoc("ArtDifConfirmFBCAR") == 0)
    {
        EroareDoc("Serviciu neselectat in constanta\rBCAR: Articol pentru facturare diferente confirmate catre "
                  "furnizor");
        return;
    }
    if (tip == 2 && ConstantaDoc("ArtDifConfirmBCAR") == 0)
    {
        EroareDoc("Serviciu neselectat in constanta\rBCAR: Articol pentru facturare diferente confirmate de catre "
                  "client");
        return;
    }
    // The difference document has the same type as the document the ticket is linked to.
    const int32_t vTipDoc = b->FieldByName("TipDoc")->AsInteger();
    // GetCodDocStorno: the header of the difference document's first line
    int64_t antet = 0;
    // CodDoc1Storno holds a line key, but the edit form is opened by the header's key.
    if (const int64_t storno = b->FieldByName("CodDoc1Storno")->AsLargeInt(); storno >= 1)
    {
        const TFamilie f = Familie(vTipDoc);
        auto q = qlvtools::OpenSql(String("SELECT ") + f.Cheie + " FROM <OWNER>." + f.Linii + " WHERE " + f.CheieLinie +
                                   " = " + IntToStr(storno));
        // If the linked line no longer exists, antet stays 0 and a new document is generated.
        if (!q->IsEmpty())
            antet = q->Fields(0)->AsLargeInt();
    }
    if (antet >= 1)
    {
        DeschideEditForm(this, antet, vTipDoc, false, false, false, 0, {});
        return;
    }
    int64_t cod = 0;
    {
        TAddNewDoc g(vTipDoc, 0, false);
        // The handler has to be attached before the document is added, since the generator calls
        // it back to have the header and the line filled in.
        g.OnGenerareDocument = [this](TObject *s) { GenerareDateFC(s); };
        cod = AdaugaDocument ? AdaugaDocument(g) : g.DoAdaugaDoc();
    }
    // A generation that gives no code leaves the ticket unlinked. The empty last name means that
    // no caption is stored.
    if (cod > 0)
        ActBCAR(vTipDoc, cod, "CODDOC1STORNO", String());
}

// Fills the generated document with one service line for the difference between the delivered and
// the confirmed quantity. With 1000 delivered, 980 confirmed and a price of 2, the quantity is -20
// and the value -40.
void TFrmBCAR::GenerareDateFC(TObject *Sender)
{
    auto *g = dynamic_cast<TAddNewDoc *>(Sender);
    if (!g || !g->XDB)
        return;
    TDataSet *b = BCARTable;
    auto bi = [b](const char *c) { return b->FieldByName(c)->AsLargeInt(); };
    // DoDocEmiseC lets just kinds 0 and 2 through, so anything but 0 is a delivery to a client.
    const bool iesire = bi("TipBCAR") != 0;
    const int64_t codObiectStorno = ConstantaDoc(iesire ? "ArtDifConfirmBCAR" : "ArtDifConfirmFBCAR");
    const int32_t fTipDoc = int32_t(bi("TipDoc"));
    double cant = 0, pret = 0, val = 0;
    int64_t codLocatie = 0, subunitatea = 0, codFiscal = 0;
    // GetValBCAR: the taking line's quantity against the one the destination confirmed
    if (const int64_t linie = bi("CodDoc1"); linie >= 1)
    {
        const String sql = iesire ? "SELECT i1.*,I.CodLocatie,i.CODFISCAL, i.SUBUNITATEA FROM <OWNER>.Iesiri1 i1, "
                                    "<OWNER>.Iesiri i WHERE i1.CODIes1 = " +
                                        IntToStr(linie) + " and i.codies = i1.codies"
                                  : "SELECT i1.*,I.CodLocatie,i.CODFISCAL, i.SUBUNITATEA FROM <OWNER>.Intrari1 i1, "
                                    "<OWNER>.Intrari i WHERE i1.CODIntr1 = " +
                                        IntToStr(linie) + " and i.codintr = i1.codintr";
        auto q = qlvtools::OpenSql(sql);
        if (!q->IsEmpty())
        {
            cant = q->FieldByName("Cant")->AsFloat();
            pret = b->FieldByName("PretConfirmat")->AsFloat();
            // the header's three come last: the line has a location column of its own
            const int n = q->FieldCount();
            codLocatie = q->Fields(n - 3)->AsLargeInt();
            codFiscal = q->Fields(n - 2)->AsLargeInt();
            subunitatea = q->Fields(n - 1)->AsLargeInt();
            val = cant * pret;
        }
    }
    const double util = b->FieldByName("UtilKgClient")->AsFloat();
    // val starts as delivered times price and loses confirmed times price: 2000 - 1960 = 40. It
    // serves the test below, while the document line uses the signed quantity.
    val -= pret * util;
    cant = util - cant;
    // A difference that rounds to 0.00 ends here with the header untouched. Without the origin
    // line the price is 0 as well, so that case also stops here.
    if (QlvRound(val, 2) == 0)
        return;
    const TAnLuna al = fg_AnLuna_Lucru();
    const TDateTime dataDoc = b->FieldByName("DataDoc")->AsDateTime();
    int y = 0, m = 0, d = 0;
    DecodeDate(dataDoc, y, m, d);
    // Years and months are compared as one count of months. A ticket from the working month keeps
    // its date, and one from another month is dated on the first day of the working month.
    const TDateTime dataFact = y * 12 + m == al.An * 12 + al.Luna ? dataDoc : EncodeDate(al.An, al.Luna, 1);

    // CompleteazaMasterFactura / CompleteazaMasterFacturaF
    auto *ies = iesire ? dynamic_cast<TIesiriDB *>(g->XDB) : nullptr;
    auto *intr = iesire ? nullptr : dynamic_cast<TIntrariDB *>(g->XDB);
    // From here on exactly one of the two pointers is set, and ies decides the tables and the
    // column names.
    if (!ies && !intr)
        return;
    TDataSet *h = ies ? static_cast<TDataSet *>(ies->IesTable) : intr->IntrTable;
    // The origin document's subunit is preferred. The ticket's own is used when that one is 0.
    if (subunitatea == 0)
        subunitatea = GetSubunitateDoc(bi("CodSubunitate"), true);
    const int64_t partener = bi("CodPartener");
    // The two header tables do not agree on this column's name, and the line tables differ in the
    // same way further down.
    PuneCamp(h, ies ? "SUBUNITATEA" : "SUBUNITATE", N(subunitatea));
    PuneCamp(h, "TIPDOC", N(fTipDoc));
    PuneCamp(h, "AN", N(al.An));
    PuneCamp(h, "LUNA", N(al.Luna));
    PuneCamp(h, "ANULAT", N(0));
    PuneCamp(h, "BLOCAT", N(0));
    PuneCamp(h, "OPERAT", N(1));
    h->FieldByName("DATADOC")->SetAsDateTime(dataFact);
    PuneCamp(h, "PARTENER", N(partener));
    PuneCamp(h, "CODLOCATIE", N(codLocatie));
    PuneCamp(h, "CODFISCAL", N(codFiscal));
    // The type indexes the table directly, so it must be one that QlvMachete has an entry for.
    PuneCamp(h, "PREFIXDOC", Variant(QlvMachete[fTipDoc].Prefix));
    // The document is in currency 0 at rate 1, so the confirmed price goes in unconverted.
    PuneCamp(h, "CURS", Variant(1.0));
    PuneCamp(h, "MONEDA", N(0));
    PuneCamp(h, "OBS", Variant(String("Storno")));
    PuneCamp(h, "CODCONTRACT", N(GetContractFromContract1(bi("CodContract1"))));
    PuneCamp(h, "TIPTVA", N(1));
    PuneCamp(h, "BUGETARE", N(0));
    PuneCamp(h, "TIPTRANZACTIE", N(1));
    if (ies)
    {
        PuneCamp(h, "MONEDATRANSF", N(0));
        PuneCamp(h, "DISCVOL", N(0));
        PuneCamp(h, "TIPFACTURA", N(0));
        docgen::camp::LivrareNoua(ies->Livr, fTipDoc, dataFact);
    }
    else
        PuneCamp(h, "TIPFACTURA", N(0));
    TDataSet *iopart = ies ? static_cast<TDataSet *>(ies->IoPartDoc) : intr->IoPartDoc;
    // The partner's data must be in iopart before the line is built, because EsteContAvansFactura
    // takes it from there.
    TFrmContract::ScrieCaractPartener(iopart, partener, al.An, al.Luna);

    // CompleteazaLiniifactura / CompleteazaLiniifacturaF
    const TObiectDif o = GetDateObiect(codObiectStorno, al.An, al.Luna);
    double valDoc = 0, valTva = 0;
    if (pret * cant != 0)
    {
        TDataSet *l = ies ? static_cast<TDataSet *>(ies->Iesiri1) : intr->Intrari1;
        if (!l->Active())
            l->Open();
        // VAT follows the sign of the value: -40 at 19% gives -7.6.
        const double valoare = cant * pret, tva = QlvRound(valoare * o.ProcTVA / 100, 6);
        l->Append();
        PuneCamp(l, ies ? "CODIES1" : "CODINTR1", N(-1));
        PuneCamp(l, ies ? "CODIES" : "CODINTR", N(0));
        PuneCamp(l, "INDEXLOCAL", N(1));
        PuneCamp(l, "CODOBIECT", N(codObiectStorno));
        PuneCamp(l, "TIPLINIE", Variant(o.TipLinie));
        PuneCamp(l, "DENOBIECT", Variant(o.DenObiect));
        PuneCamp(l, "UMSEC", N(o.UMSec));
        PuneCamp(l, "DENUM", Variant(o.DenUMSec));
        PuneCamp(l, "PARITATE", N(1));
        PuneCamp(l, "PU", Variant(pret));
        PuneCamp(l, "PRETORIG", Variant(pret));
        PuneCamp(l, "CANT", Variant(cant));
        PuneCamp(l, "VALOARE", Variant(valoare));
        PuneCamp(l, "CODTVA", N(o.CodTVA));
        PuneCamp(l, "PROCTVA", Variant(o.ProcTVA));
        PuneCamp(l, "TVA", Variant(tva));
        // ZILE is optional, so it is looked up with FindField and skipped where the table has no
        // such column.
        if (TField *z = l->FindField("ZILE"))
            z->SetAsLargeInt(o.ZilePlata);
        PuneCamp(l, "CODCONTRACT1", N(bi("CodContract1")));
        PuneCamp(l, "COEFDISCMAJ", Variant(1.0));
        if (ies)
            PuneCamp(l, "PROCDISC", Variant(0.0));
        // The test looks at the article's own line type, so a line turned into V inside still gets
        // its account symbol.
        if (o.TipLinie == "S")
        {
            PuneCamp(l, ies ? "CONTSERVICIU" : "CONTSERV", N(o.Cont));
            int32_t iAvans = 0, iPart = 0;
            // no account is no advance account
            if (o.Cont != 0 && EsteContAvansFactura(iopart, o.Cont, iAvans, iPart))
                PuneCamp(l, "TIPLINIE", Variant(String("V")));
            PuneCamp(l, "SIMBOLCONTSERV", Variant("(" + GetSimbolCont(o.Cont) + ")"));
        }
        l->Post();
        valTva += tva;
        valDoc += valoare;
    }
    // VALDOC includes the VAT: -40 and -7.6 give -47.6, with -7.6 repeated in TVADOC.
    h->FieldByName("VALDOC")->SetAsFloat(valDoc + valTva);
    h->FieldByName("TVADOC")->SetAsFloat(valTva);
}
