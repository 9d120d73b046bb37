// The sales window's packaging documents: from the saved lines, the packaging articles (whole packages per line,
// summed per packaging article) go on a custody delivery note or on a delegate's custody document of the order
// family; a delivery note's returned lines go on a custody-return consumption note.
#include "documents/outputs/IesiriFrm.h"

#include "documents/DocArticole.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

namespace
{
using iesirifrm::IdVal;
using iesirifrm::PuneCamp;

// Callers can use the result without a null check: with no g_AnLuna object they get a
// default-constructed TAnLuna.
TAnLuna Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna();
}

// The packaging articles of the saved lines of a document: whole packages of each line (truncated), summed per
// packaging article.
String SqlAmbalaje(int64_t CodIes)
{
    // Truncation happens per line, before the sum: two lines of 25 pieces with 10 per package give
    // 2 + 2 = 4 packages, not 5. TRUNC goes toward zero, so a line of -25 counts as -2. The test
    // on aa.cant keeps zero package sizes out of the division. An article tied to several
    // packaging articles adds to each of them, and the secundara = 0 condition picks the unit row
    // that supplies UMSec, Den_UM1 and Paritate.
    return "SELECT amb.codobiect, a.codarticol, (CASE WHEN a.tiparticol = '1' THEN 'S' ELSE '=' END)::varchar AS "
           "TipLinie, o.denumire, u1.codum1 AS UMSec, U1.Den_UM1, u1.Paritate, amb.cant FROM (SELECT "
           "aa.codobiectreturn AS codobiect, SUM(TRUNC(i1.cant / aa.cant)) AS cant FROM <OWNER>.iesiri1 i1 JOIN "
           "<OWNER>.nartamb aa ON aa.codobiect = i1.codobiect WHERE i1.codies = " +
           IntToStr(CodIes) +
           " AND aa.cant <> 0 GROUP BY aa.codobiectreturn) amb JOIN <OWNER>.nartobj o ON o.codobiect = amb.codobiect "
           "JOIN <OWNER>.nart a ON a.codarticol = o.codarticol JOIN <OWNER>.num1 u1 ON u1.codum = a.codum AND "
           "u1.secundara = 0 ORDER BY amb.codobiect";
}
} // namespace

// Runs the packaging query and copies its result into the caller's memory table, which is rebuilt
// from scratch and left on its first row. It returns true only when there is at least one row and
// the first one's codobiect is not negative; both click handlers stop without generating anything
// on false.
bool TFrmIesiri::GetAmbalaje(int64_t CodIes, TMemTable &Table)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(SqlAmbalaje(CodIes));
    q.Open();
    Table.Close();
    Table.FieldDefs().Clear();
    // The structure comes from the query itself, so both sets have the same columns in the same
    // order and the loop below can copy values by index.
    Table.CopyFieldDefs(q);
    Table.CreateDataSet();
    Table.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        Table.Append();
        for (int i = 0; i < q.FieldCount(); ++i)
            Table.Fields(i)->SetValue(q.Fields(i)->Value());
        Table.Post();
    }
    Table.First();
    return Table.Active() && !Table.IsEmpty() && Table.Fields(0)->AsFloat() >= 0;
}

// ---- packaging delivery note ----

void TFrmIesiri::PreluareDateAmbalaje()
{
    // The header values are kept in members because GenerareDateAEAmb runs later, as the
    // generator's callback, and reads them from there while it fills the new document.
    TDataSet *h = Antet();
    // These readers tolerate a header without the named field, giving 0 or an empty string instead
    // of failing on a null pointer.
    auto I = [h](const char *Camp) { TField *f = h->FindField(Camp); return f ? f->AsLargeInt() : int64_t(0); };
    auto S = [h](const char *Camp) { TField *f = h->FindField(Camp); return f ? f->AsString() : String(); };
    auto D = [h](const char *Camp) { TField *f = h->FindField(Camp); return f ? f->AsFloat() : 0.0; };
    CodIesCurent = I("CodIes");
    DataDocGen = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    CodAgentGen = I("Agent");
    CodDelegatGen = I("Delegat");
    FaraTransportGen = I("FaraTransport");
    CodPersGen = I("CodPers");
    DelegatGen = S("NumeDelegat");
    MijlTranspGen = S("MijlTransp");
    NrTranspGen = S("NrTransp");
    CodAutoGen = I("CodAuto");
    PartenerGen = I("Partener");
    CodLocatieGen = I("CodLocatie");
    CodFiscalGen = I("CodFiscal");
    CursGen = D("Curs");
    CodMonedaGen = I("Moneda");
    MonedaTransfGen = I("MonedaTransf");
    CursDocGen = D("CursDoc");
}

// Order matters here: the packaging rows and the header values must be in TAmb and the Gen members
// before DoAdaugaDoc starts, since the callback takes nothing as a parameter. With no packaging to
// deliver, the method ends before any state is changed.
void TFrmIesiri::GenAEAmbalajeClick(TObject *)
{
    TIesiriDB *m = Modul();
    // Remembered before generation so that the cleanup can put the module's tag back to the type
    // of the document in the window.
    const int32_t tip = m->TipDocument();
    auto amb = std::make_unique<TMemTable>(nullptr);
    if (!GetAmbalaje(Antet()->Fields(fIESIRI_Codies)->AsLargeInt(), *amb))
        return;
    // TAmb only borrows the table; amb keeps ownership. Because amb is declared before the cleanup
    // object, it is destroyed after it, so TAmb is already null when the table is freed.
    TAmb = amb.get();
    PreluareDateAmbalaje();
    struct TFinal
    {
        TFrmIesiri *F;
        TIesiriDB *M;
        int32_t Tip;
        std::unique_ptr<TAddNewDoc> Gen;
        // Runs on normal exit and on an exception alike. The inGenerareDocumente flag is lowered
        // only if the generator was created, as it is raised just after that, and the generator is
        // released before the tag is restored.
        ~TFinal()
        {
            if (Gen && IesiriDB)
                IesiriDB->inGenerareDocumente = false;
            Gen.reset();
            M->SetTag(Tip);
            F->CodIesCurent = 0;
            F->TAmb = nullptr;
        }
    } final{this, m, tip, nullptr};
    final.Gen = std::make_unique<TAddNewDoc>(20, 0, false);
    IesiriDB->inGenerareDocumente = true;
    // The handler has to be attached before DoAdaugaDoc, which is the call that drives the
    // generation.
    final.Gen->OnGenerareDocument = [this](TObject *s) { GenerareDateAEAmb(s); };
    final.Gen->DoAdaugaDoc();
}

// Fills the new delivery note in a fixed order: header, one delivery record, lines, then totals.
// The document type and the currency must be in the header before CompleteazaLiniifactura runs,
// because it reads both from there to price the lines.
void TFrmIesiri::GenerareDateAEAmb(TObject *)
{
    TDataSet *h = IesiriDB->IesTable;
    const TAnLuna l = Lucru();
    h->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(GetSubunitateDoc(-1, false));
    h->Fields(fIESIRI_Tipdoc)->SetAsInteger(20);
    h->Fields(fIESIRI_Prefixdoc)->SetAsString(QlvMachete[20].Prefix);
    h->Fields(fIESIRI_An)->SetAsInteger(l.An);
    h->Fields(fIESIRI_Luna)->SetAsInteger(l.Luna);
    h->Fields(fIESIRI_Anulat)->SetAsInteger(0);
    h->Fields(fIESIRI_Blocat)->SetAsInteger(0);
    h->Fields(fIESIRI_Operat)->SetAsInteger(1);
    h->Fields(fIESIRI_Tiptranzactie)->SetAsInteger(1);
    h->Fields(fIESIRI_Tiptva)->SetAsInteger(1);
    h->Fields(fIESIRI_Bugetare)->SetAsInteger(0);
    h->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);
    PuneCamp(h, "TipConsumator", 1);
    PuneCamp(h, "TipCasaMarcat", 0);
    h->Fields(fIESIRI_Custodie)->SetAsInteger(1);
    h->Fields(fIESIRI_Datadoc)->SetAsDateTime(DataDocGen);
    h->Fields(fIESIRI_Agent)->SetValue(IdVal(CodAgentGen));
    h->Fields(fIESIRI_Delegat)->SetValue(IdVal(CodDelegatGen));
    PuneCamp(h, "CodPers", IdVal(CodPersGen));
    h->Fields(fIESIRI_Numedelegat)->SetAsString(DelegatGen);
    h->Fields(fIESIRI_Mijltransp)->SetAsString(MijlTranspGen);
    h->Fields(fIESIRI_Nrtransp)->SetAsString(NrTranspGen);
    h->Fields(fIESIRI_Codauto)->SetValue(IdVal(CodAutoGen));
    PuneCamp(h, "FaraTransport", IdVal(FaraTransportGen));
    h->Fields(fIESIRI_Partener)->SetValue(IdVal(PartenerGen));
    h->Fields(fIESIRI_Codlocatie)->SetValue(IdVal(CodLocatieGen));
    h->Fields(fIESIRI_Codfiscal)->SetValue(IdVal(CodFiscalGen));
    h->Fields(fIESIRI_Curs)->SetAsFloat(CursGen);
    h->Fields(fIESIRI_Moneda)->SetValue(IdVal(CodMonedaGen));
    PuneCamp(h, "MonedaTransf", IdVal(MonedaTransfGen));
    PuneCamp(h, "CursDoc", CursDocGen);
    TDataSet *livr = IesiriDB->Livr;
    livr->Append();
    // Provisional key of the single delivery record; CompleteazaLiniifactura writes the same -1 in
    // every LivrTot row to tie it to this record.
    livr->FieldByName("CodLivr")->SetAsLargeInt(-1);
    livr->FieldByName("CodIes")->SetAsLargeInt(0);
    PuneCamp(livr, "TipLivr", 20);
    PuneCamp(livr, "DataLivr", Variant(DataDocGen));
    for (const char *c : {"Anulat", "Blocat"})
        PuneCamp(livr, c, 0);
    PuneCamp(livr, "Operat", 1);
    livr->Post();
    // Both sums must start at zero, since CompleteazaLiniifactura adds to them and does not reset
    // them. They reach the header only after the last line is posted.
    double valoare = 0, tva = 0;
    CompleteazaLiniifactura(valoare, tva);
    h->Fields(fIESIRI_Tvadoc)->SetAsFloat(tva);
    h->Fields(fIESIRI_Valdoc)->SetAsFloat(valoare + tva);
    PuneCamp(h, "ValDiscount", 0);
}

// Prices one packaging row through the shared PretObj, which keeps the values set here after the
// call. Article, unit, parity and currency go in first because the price category is looked up
// from them; the price is then read under that category. Without PretObj or without a positive
// category, both the price and CatPret are 0, and the callers still write the line.
double TFrmIesiri::PretAmbalaj(TDataSet *Rand, int64_t Moneda, int32_t TipDocPret, int64_t &CatPret)
{
    CatPret = 0;
    if (!PretObj)
        return 0;
    PretObj->CodObiect = Rand->FieldByName("CodObiect")->AsLargeInt();
    PretObj->SetUmSec(Rand->FieldByName("UMSec")->AsLargeInt());
    PretObj->Paritate = Rand->FieldByName("Paritate")->AsFloat();
    PretObj->Moneda = Moneda;
    bool manual = false;
    CatPret = PretObj->GetCatPretVanzare(manual);
    if (CatPret <= 0)
    {
        CatPret = 0;
        return 0;
    }
    PretObj->CatPret = CatPret;
    return PretObj->GetPretVanzare(TipDocPret);
}

// Writes one document line and one matching LivrTot row for each packaging row, adding each line's
// value and tax to the caller's sums. Header, delivery record and TAmb must already be filled.
void TFrmIesiri::CompleteazaLiniifactura(double &Valoare, double &TVA)
{
    TDataSet *l = IesiriDB->Iesiri1, *lt = IesiriDB->LivrTot, *h = IesiriDB->IesTable;
    const TAnLuna luna = Lucru();
    int64_t linie = 0, livrare = 0;
    int index = 0;
    for (TAmb->First(); !TAmb->Eof(); TAmb->Next())
    {
        TDataSet *r = TAmb;
        auto S = [r](const char *c) { return r->FieldByName(c)->AsString(); };
        auto I = [r](const char *c) { return r->FieldByName(c)->AsLargeInt(); };
        l->Append();
        // Provisional line keys run downward, -1, -2, -3, while the local index runs upward, 1, 2,
        // 3, so the two never coincide.
        l->Fields(fIESIRI1_Codies1)->SetAsLargeInt(--linie);
        l->Fields(fIESIRI1_Codies)->SetAsLargeInt(0);
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(++index);
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(I("CodObiect"));
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(S("TipLinie"));
        l->Fields(fIESIRI1_Denobiect)->SetAsString(S("Denumire"));
        l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(I("UMSec"));
        l->Fields(fIESIRI1_Denum)->SetAsString(S("Den_UM1"));
        l->Fields(fIESIRI1_Paritate)->SetAsLargeInt(I("Paritate"));
        l->Fields(fIESIRI1_Procdisc)->SetAsFloat(0);
        PuneCamp(l, "ZileCmd", 0);
        l->Fields(fIESIRI1_Coefdiscmaj)->SetAsFloat(1);
        PuneCamp(l, "Zile", 0);
        // The category is required by PretAmbalaj but not stored on these lines, unlike on the
        // custody document.
        int64_t cat = 0;
        const double pret = PretAmbalaj(r, h->Fields(fIESIRI_Moneda)->AsLargeInt(), h->Fields(fIESIRI_Tipdoc)->AsInteger(), cat);
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(pret);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(pret);
        const double cant = r->FieldByName("Cant")->AsFloat();
        l->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(0);
        // Value without tax: 4 packages at 2.50 give 10.00. A packaging article with no price
        // gives a line of value 0.
        l->Fields(fIESIRI1_Valoare)->SetAsFloat(cant * pret);
        // The tax codes depend on the working month, so the article's record is looked up for that
        // year and month. If none is found, the four code fields are left as they are.
        if (KConst && KConst->SetRecordNart1(I("CodArticol"), luna.An, luna.Luna))
        {
            TMemTable *n1 = KConst->GetNArt1();
            auto cod = [n1](const char *c) { TField *f = n1->FindField(c); return f ? f->AsLargeInt() : int64_t(0); };
            l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(cod("CODTVA"));
            l->Fields(fIESIRI1_Codaccize)->SetAsLargeInt(cod("CODACCIZE"));
            l->Fields(fIESIRI1_Codtaxa1)->SetAsLargeInt(cod("CODTAXA1"));
            l->Fields(fIESIRI1_Codtaxa2)->SetAsLargeInt(cod("CODTAXA2"));
        }
        l->Post();
        lt->Append();
        lt->FieldByName("CodLivrTot")->SetAsLargeInt(--livrare);
        lt->FieldByName("CodLivr")->SetAsLargeInt(-1);
        // Links the delivery row to the line just posted through its provisional key, so this must
        // use the current value of linie.
        lt->FieldByName("CodIesInt1")->SetAsLargeInt(linie);
        for (const char *c : {"CodObiect", "UmSec", "Cant", "Paritate"})
            PuneCamp(lt, c, r->FieldByName(c)->Value());
        PuneCamp(lt, "DenUM", S("Den_UM1"));
        PuneCamp(lt, "DenObiect", S("Denumire"));
        if (KConst && KConst->SetRecordNart(I("CodArticol")))
        {
            TMemTable *a = KConst->GetNArt();
            const int64_t gest = a->FindField("GestImplicita") ? a->FindField("GestImplicita")->AsLargeInt() : 0;
            // The stock fields are prefilled only when the article has a default GestImplicita and
            // Gest_Dedicata accepts it; otherwise the row is posted without them.
            if (gest != 0 && Gest_Dedicata(gest))
            {
                const int64_t ioart = a->FindField("ContImplicit") ? a->FindField("ContImplicit")->AsLargeInt() : 0;
                PuneCamp(lt, "Gest", IdVal(gest));
                PuneCamp(lt, "CodIoArt", IdVal(ioart));
                for (const char *c : {"UM1", "UM2", "RelatieUM1", "TipSerie"})
                    if (TField *f = a->FindField(c))
                        PuneCamp(lt, c, f->Value());
                PuneCamp(lt, "DenGestIoArt", GetDenGest(gest) + "\r" + GetDenIoArt(ioart));
            }
        }
        lt->Post();
        // The line dataset is still on the record just posted. The tax is read back from it, not
        // calculated in this method.
        TVA += l->Fields(fIESIRI1_Tva)->AsFloat();
        Valoare += l->Fields(fIESIRI1_Valoare)->AsFloat();
    }
}

// ---- packaging in the custody of the delegate ----

void TFrmIesiri::GenCustAmbClick(TObject *)
{
    auto amb = std::make_unique<TMemTable>(nullptr);
    if (!GetAmbalaje(Antet()->Fields(fIESIRI_Codies)->AsLargeInt(), *amb))
        return;
    // The callback reads the rows through TAmb, which the cleanup below sets back to null. The
    // generator is declared after that cleanup object and so is destroyed first, while the rows
    // still exist.
    TAmb = amb.get();
    struct TFinal
    {
        TFrmIesiri *F;
        ~TFinal() { F->TAmb = nullptr; }
    } final{this};
    // Must come before DoAdaugaDoc, because GenerareDateCustAmb takes the delegate's code and name
    // from the members filled here.
    CitesteDelegatAmbalaje();
    TAddNewDoc gen(57, 0, false);
    gen.OnGenerareDocument = [this](TObject *s) { GenerareDateCustAmb(s); };
    gen.DoAdaugaDoc();
}

// Translates the header's delegate, a key in NPARTTR, into the person's code and full name from
// NPERS. Both members are cleared first, so a document without a delegate, or one with no matching
// person, leaves 0 and an empty name and not those of an earlier run.
void TFrmIesiri::CitesteDelegatAmbalaje()
{
    CodPersGen = 0;
    DelegatGen = String();
    const int64_t delegat = Antet()->Fields(fIESIRI_Delegat)->AsLargeInt();
    if (delegat <= 0)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT P.CodPers, P.Nume||' '||P.Prenume FROM <OWNER>.NPARTTR D, <OWNER>.NPERS P WHERE P.CodPers = "
                 "D.CodPers AND D.CodPARTTR = " +
                 IntToStr(delegat));
    q.Open();
    if (q.Eof())
        return;
    CodPersGen = q.Fields(0)->AsLargeInt();
    DelegatGen = q.Fields(1)->AsString();
}

// Fills the header of the custody document from the sales document in the window. The currency has
// to be copied before the last statement, because CompleteazaLiniiCust reads it from the new
// header to price the lines and returns the total stored as Valoare.
void TFrmIesiri::GenerareDateCustAmb(TObject *)
{
    TDataSet *c = ComandDB->ComandTable, *s = Antet();
    const TAnLuna l = Lucru();
    PuneCamp(c, "Subunitate", IdVal(GetSubunitateDoc(-1, false)));
    PuneCamp(c, "TipDoc", 57);
    PuneCamp(c, "PrefixDoc", QlvMachete[57].Prefix);
    PuneCamp(c, "An", l.An);
    PuneCamp(c, "Luna", l.Luna);
    for (const char *n : {"Anulat", "Inchisa"})
        PuneCamp(c, n, 0);
    PuneCamp(c, "Operat", 1);
    PuneCamp(c, "Blocat", 0);
    PuneCamp(c, "DataDoc", s->Fields(fIESIRI_Datadoc)->Value());
    PuneCamp(c, "Agent", s->Fields(fIESIRI_Agent)->Value());
    // This is the person's code found by CitesteDelegatAmbalaje, not the NPARTTR key that the
    // sales header holds in its own Delegat field.
    PuneCamp(c, "Delegat", IdVal(CodPersGen));
    PuneCamp(c, "NumeDelegat", DelegatGen);
    for (const char *n : {"FARATRANSPORT", "Partener", "CodLocatie", "CodFiscal", "Moneda"})
        if (TField *f = s->FindField(n))
            PuneCamp(c, n, f->Value());
    // Keeps the key of the sales document from which the packaging was taken.
    PuneCamp(c, "CodIes", s->Fields(fIESIRI_Codies)->Value());
    PuneCamp(c, "Curs", s->Fields(fIESIRI_Curs)->AsFloat());
    PuneCamp(c, "Valoare", CompleteazaLiniiCust());
}

double TFrmIesiri::CompleteazaLiniiCust()
{
    TDataSet *d = ComandDB->Comand1, *c = ComandDB->ComandTable;
    double total = 0;
    int n = 0;
    d->DisableControls();
    // Re-enables the controls on every way out, including an exception in the middle of the lines,
    // so that each DisableControls has its pair.
    struct TReactiveaza
    {
        TDataSet *D;
        ~TReactiveaza() { D->EnableControls(); }
    } reactiveaza{d};
    const int64_t moneda = c->FindField("Moneda") ? c->FindField("Moneda")->AsLargeInt() : 0;
    for (TAmb->First(); !TAmb->Eof(); TAmb->Next())
    {
        TDataSet *r = TAmb;
        ++n;
        d->Append();
        PuneCamp(d, "CodComanda1", n);
        PuneCamp(d, "CodComanda", 0);
        PuneCamp(d, "IndexLocal", n);
        PuneCamp(d, "TipLinie", r->FieldByName("TipLinie")->AsString());
        PuneCamp(d, "CodObiect", r->FieldByName("CodObiect")->Value());
        PuneCamp(d, "DenObiect", r->FieldByName("Denumire")->AsString());
        PuneCamp(d, "UMSec", r->FieldByName("UMSec")->Value());
        PuneCamp(d, "DenUM", r->FieldByName("Den_UM1")->AsString());
        PuneCamp(d, "Paritate", r->FieldByName("Paritate")->Value());
        const double cant = r->FieldByName("Cant")->AsFloat();
        // All five quantities start equal to the number of packages, as nothing has yet been
        // reserved or returned on a new document.
        for (const char *k : {"CantComandat", "CantAcceptat", "RestAcceptat", "Necesar", "NecesarIni"})
            PuneCamp(d, k, cant);
        for (const char *k : {"Rezervat", "CantReturnat"})
            PuneCamp(d, k, 0);
        PuneCamp(d, "CoefDiscMaj", 1);
        int64_t cat = 0;
        // The price is asked for with the type of the source sales document, not with 57, but in
        // the currency of the new custody document.
        const double pret = PretAmbalaj(r, moneda, Antet()->Fields(fIESIRI_Tipdoc)->AsInteger(), cat);
        PuneCamp(d, "CodCatPret", IdVal(cat));
        PuneCamp(d, "PU", pret);
        d->Post();
        total += pret * cant;
    }
    return total;
}

// ---- consumption note for returned custody ----

void TFrmIesiri::GenBCRetCustClick(TObject *)
{
    // A returned line is one with a negative quantity, and a single one is enough to continue.
    // Otherwise the user gets the message and the method stops before the project module is
    // allocated.
    bool retur = false;
    iesirifrm::PeClona(Linii(), String(), [&retur](TDataSet *c) { retur = retur || c->Fields(fIESIRI1_Cant)->AsFloat() < 0; });
    if (!retur)
    {
        MultiLangMsgDlg("Date inexistente pentru generare !``", "Info", mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    const TDateTime start = Time();
    qlvdata::TraceMsg(FormatDateTime("hh nn:ss:zzz", start) + " Start GENERARE ", String());
    TQlvDBModule::AllocModule(ProiectSecDB, TProiectSecDB::Make, Qlv32_MainSQLConnection);
    TProiectSecDB *p = ProiectSecDB;
    struct TSfarsit
    {
        TProiectSecDB *P;
        TDateTime Start;
        // Also runs on the early return for a past month. Variable 37 is lowered while the module
        // is still allocated, and the release pairs with the AllocModule call above.
        ~TSfarsit()
        {
            qlvdata::TraceMsg("crono=" + FormatDateTime("nn:ss:zzz", Time() - Start) + " End GENERARE ", String());
            P->SetBoolVar(37, false);
            TQlvDBModule::ReleaseModule(ProiectSecDB);
        }
    } sfarsit{p, start};
    // Raised only once the cleanup object exists, so every later exit lowers it again.
    p->SetBoolVar(37, true);
    // a past working month: the generator would refuse it silently
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    const TAnLuna l = Lucru();
    // Year and month become one number, so the comparison holds across years: working month
    // December 2023 is 24288 and today's January 2024 is 24289, so nothing is generated. The
    // current month and later ones pass.
    if (l.An * 12 + l.Luna < an * 12 + luna)
        return;
    // The article selector's setting has to be changed before GenereazaConsum starts; it is
    // skipped when there is no selector, and this method does not set it back.
    if (DocArtObj && DocArtObj->FSelArt)
        DocArtObj->FSelArt->SetDoarProduseProprii(false);
    GenereazaConsum();
}
