// The offer window's article lines from the choice of an article on: the checks before it is taken, the questions
// that complete a new line (quantity break, price, days, discount), its selling and reference price, the client's
// names and codes of the article, the line's extension values, the count of the articles and breaks the offer
// holds, and the lines added and deleted.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/FisaMasFrm.h"
#include "sales/offers/NOfertaDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/SelLookUpFrm.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include <memory>
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"

namespace
{
// Switches the dataset to edit mode unless it is already in edit or insert. Calling it repeatedly
// is harmless, and it leaves the posting to the caller.
void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// This reader and the two after it give 0 or an empty text for a column the dataset lacks, so
// settings that leave out a column need no special case.
double F(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsFloat() : 0;
}

int64_t I(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsLargeInt() : 0;
}

String S(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}

// A missing field is skipped without even entering edit mode. The value is not posted, so several
// calls can fill one line before a single post.
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
    {
        InEditare(d);
        f->SetValue(v);
    }
}

// One less of a counted record: gone below 2.
void Elibereaza(TMemTable *t)
{
    // Works on the current record, so the caller must have found it first. A count of 3 becomes 2,
    // and a count of 1 removes the record.
    if (t->FieldByName("Count")->AsFloat() < 2)
        t->Delete();
    else
    {
        t->Edit();
        t->FieldByName("Count")->SetAsFloat(t->FieldByName("Count")->AsFloat() - 1);
        t->Post();
    }
}

// Converts the line's unit to the base unit. A missing or zero ratio counts as 1, because
// multiplying by 0 would make all the quantity breaks of an article equal.
double Paritate(TDataSet *l)
{
    const double p = F(l, "Paritate");
    return p == 0 ? 1 : p;
}
} // namespace

// Undoes for the current line what AfterArticolSelectat counted. It must run while the line still
// holds the old article and quantities, since these are the keys by which the records are found.
void TFrmOferta::EliberezaContoare(bool CuCoduri, bool CuTreapta)
{
    TDataSet *l = Linii();
    const int64_t art = I(l, "CodObiect");
    // Rounded to 5 decimals exactly as when the break was stored, so that the same quantity gives
    // the same key in spite of floating point noise.
    const double baza = QlvRound(F(l, "CantMin") * Paritate(l), 5), spec = QlvRound(F(l, "CantMinUM1"), 5);
    if (dsArtCli && dsArtCli->Active() && art != 0 && dsArtCli->Locate("CodObiect", Variant(double(art))))
    {
        Elibereaza(dsArtCli);
        if (CuCoduri)
            for (const char *c : {"DenArtCli", "CodExtCli", "CodLaClient"})
                Pune(l, c, Variant(String()));
    }
    // Relies on GasesteTreapta leaving dsArtCant on the break it found, as that is the record
    // Elibereaza reduces.
    if (CuTreapta && GasesteTreapta(art, baza, spec))
        Elibereaza(dsArtCant);
}

void TFrmOferta::BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect)
{
    checkRequirementsForTaxConstraints();
    CanSelect = true;
    TDataSet *l = Linii();
    if (l && l->Active())
    {
        // Controls are off while the counts and names change. The catch block turns them on again
        // before passing the error on, or the grid would stay frozen.
        l->DisableControls();
        try
        {
            // an existing line whose article is replaced gives up its break as well
            EliberezaContoare(true, l->State() == dsEdit);
        }
        catch (...)
        {
            l->EnableControls();
            throw;
        }
        l->EnableControls();
    }
    TField *nou = DataSet ? DataSet->FindField("CodObiect") : nullptr;
    if (Client() && DoarCuOfertaFurn)
    {
        TDataSet *h = Antet();
        // A zero date counts as missing as well as a null one. The start date is needed because
        // the supplier offer is looked up for that day.
        if (h->FieldByName("DataStart")->IsNull() || h->FieldByName("DataStart")->AsDateTime() == TDateTime())
        {
            Eroare("``Introdu data de start a ofertei");
            if (RDataStart && RDataStart->CanFocus())
                RDataStart->SetFocus();
            CanSelect = false;
            return;
        }
        // No active supplier offer brings only a notice and the article can still be taken; it is
        // the missing start date that blocks the choice.
        if (nou && !CheckOfertaFurn(double(h->FieldByName("DataStart")->AsDateTime()), int32_t(nou->AsLargeInt())))
            Informeaza("``Nu exista o oferta activa de la furnizori pentru acest articol ");
    }
    // The discount article is kept out of manual choice. A CodArtDisc of 0 means there is none,
    // and the rule is off.
    if (Client() && nou && CodArtDisc > 0 && nou->AsLargeInt() == CodArtDisc)
    {
        Informeaza("Nu poti selecta articolul de discount acordat!``");
        CanSelect = false;
    }
}

int TFrmOferta::CerePanou(TDataSet *Cautare, const String &Camp, const String &Text, const String &Nume)
{
    // When CereValoare is set, it answers in place of the panel, and its result is returned
    // without the post done below.
    if (CereValoare)
        return CereValoare(Camp, Text);
    // If the article search window is open, the panel is owned by it and not by the offer window.
    TComponent *parinte = this;
    if (TQlvDBDataViewProps *p = Cautare ? GetDataViewProps(Cautare) : nullptr)
        if (p->SearchForm())
            parinte = p->SearchForm();
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    const int r = TQlvDataPanelFrm::Execute(parinte, DsOferta1, Camp, Text,
                                            [this](TRichEdit *re) { GetInfoStocArticol(re); }, 100, 100, Nume,
                                            nullptr, false, false, false, String(), nullptr, false);
    // Only a confirmed panel posts the line. The callers here ignore the result and go on with
    // whatever value the line holds.
    if (r == 1)
        TryToPost(Linii());
    return r;
}

void TFrmOferta::AfterArticolSelectat(TDataSet *DataSet)
{
    TDataSet *h = Antet(), *l = Linii();
    if (!l || !l->Active())
        return;
    // 1
    const int64_t tipBenef = HI("TipBeneficiar");
    const bool peClase = tipBenef == 1;
    // The key under which the beneficiary's article names are sought: the class code for type 1,
    // the partner for type 0, and 0 for anything else.
    const int64_t cheieBenef = tipBenef == 1 ? HI("CodClaseP") : tipBenef == 0 ? HI("Partener") : 0;
    // 2
    flgAfterArt = true;
    // Lowers flgAfterArt on every way out, including the early return after a refused duplicate
    // and any exception.
    struct Coboara
    {
        bool &f;
        ~Coboara() { f = false; }
    } coboara{flgAfterArt};
    const int64_t art = I(l, "CodObiect");
    InEditare(l);
    // 3
    if (KConst && KConst->SetRecordNartObj(art))
    {
        TDataSet *o = KConst->GetNArtObj();
        // Client offers take the rounding from RotValuta, the others from Rotunjire. Either way it
        // lands in the line's Rotunjire.
        const char *camp = Client() ? "RotValuta" : "Rotunjire";
        if (o->FindField(camp))
            Pune(l, "Rotunjire", o->FieldByName(camp)->Value());
    }
    // 4
    auto cantServAuto = [&]()
    {
        if (KConst && KConst->SetRecordNartObj1(art, int32_t(HI("An")), int32_t(HI("Luna"))))
            if (TField *c = KConst->GetNArtObj1()->FindField("CantServAuto"))
                Pune(l, "CantMin", c->Value());
    };
    if (!flgFromImport && NoDialogSelAll && K("OfPrelCantImpCmd") == 1)
        cantServAuto();
    double pretRef = 0;
    if (flgFromImport || NoDialogSelAll)
        // 5: imports and the no-dialog mode take the line as it is
        pretRef = SolvePretRef();
    else
    {
        // 7
        if (K("CereUM") == 1 && DocArtObj)
            DocArtObj->SelecteazaUMSec(nullptr);
        // 8
        bool acceptat = false;
        // Repeats until the article and quantity form a break the offer does not have yet. With
        // flgValidareDuplicat off a duplicate is accepted; otherwise yes asks for another quantity
        // and no leaves the loop with the line not accepted.
        while (!acceptat)
        {
            // With a second unit and a relation from 1 to 12 the quantities come from
            // GetCantFromRelatiiUM, so the user is not asked for them here.
            if (I(l, "RelatieUM1") >= 1 && I(l, "RelatieUM1") <= 12 && I(l, "UM1") != 0)
                GetCantFromRelatiiUM();
            else if (K("OfPrelCantImpCmd") == 1)
                cantServAuto();
            else
            {
                CerePanou(DataSet, "CantMin", "Cant. minima|" + S(l, "DenUM"), String());
                // Relation 0 with a second unit set means neither quantity follows from the other,
                // so the second one is asked for separately.
                if (I(l, "RelatieUM1") == 0 && I(l, "UM1") > 0)
                    CerePanou(DataSet, "CantMinUM1", "Cant. minima UMs|" + S(l, "DENUM1"), String());
            }
            // The break is compared in base units: a CantMin of 2.5 with Paritate 12 gives 30, so
            // it matches a line entered as 30 with Paritate 1, provided CantMinUM1 is equal too.
            const double baza = QlvRound(F(l, "CantMin") * Paritate(l), 5), spec = QlvRound(F(l, "CantMinUM1"), 5);
            if (!GasesteTreapta(art, baza, spec) || !flgValidareDuplicat)
                acceptat = true;
            else if (!Intreaba("Exista deja o linie pe oferta cu aceste conditii. Introduceti alta cantitate minima?",
                               true))
                break;
        }
        // 9
        if (!acceptat)
        {
            // the line's article was counted by nothing yet: only the line goes
            l->Delete();
            return;
        }
        // 10
        SolvePret();
        // Comes after SolvePret because the reference price may fall back on PU, and before the
        // price question, so a price typed by the user does not become the reference.
        pretRef = SolvePretRef();
        if (ConditiePret())
            CerePanou(DataSet, "PU", "Pret de ofertare|" + (BMoneda ? BMoneda->Text() : String()), "PretOferta");
        // 11
        if (fZileSiDiscSelArt)
        {
            CerePanou(DataSet, "ZileL", "Zile livrare|", String());
            CerePanou(DataSet, "ZileC", "Zile credit|", String());
            // The discount is asked for only when its column is shown in the grid.
            if (TQlvDBColumn *c = Col("ProcDiscount"); c && c->Visible())
                CerePanou(DataSet, "ProcDiscount", "Discount (%)|%", String());
        }
        // 12
        if (Client() && Modul()->NeedExtensieOferta1Ext)
        {
            // The article's values are copied first, so the questions that follow open with them
            // already filled in.
            if (K("OfertaCliExtArt") == 1)
                PropagaExtDinArt();
            if (K("CereDateOferta1Ext") == 1)
                CereValoriExtensieOferta1Ext(DataSet);
        }
    }
    // 13
    const double baza = QlvRound(F(l, "CantMin") * Paritate(l), 5), spec = QlvRound(F(l, "CantMinUM1"), 5);
    // Counted only now, after the quantity is settled, because the search above must not find the
    // line's own break. Imported lines skip the loop and are counted here too.
    if (GasesteTreapta(art, baza, spec))
    {
        dsArtCant->Edit();
        dsArtCant->FieldByName("Count")->SetAsFloat(dsArtCant->FieldByName("Count")->AsFloat() + 1);
    }
    else
    {
        dsArtCant->Append();
        dsArtCant->FieldByName("CodObiect")->SetAsFloat(double(art));
        dsArtCant->FieldByName("CantMin")->SetAsFloat(baza);
        dsArtCant->FieldByName("CantMin1")->SetAsFloat(spec);
        dsArtCant->FieldByName("Count")->SetAsFloat(1);
    }
    dsArtCant->Post();
    // the line's own break is the one counted now: a later change of its quantity moves from it
    OldIdxLocal = int32_t(I(l, "IndexLocal"));
    OldCantMin = baza;
    OldCantMin1 = spec;
    String den, codExt, codCli, codOfe;
    int64_t clasa = 0;
    // A later line of the same article reuses the names, offer code and reference price stored
    // with the first. This saves a query and gives the lines one reference price: it replaces the
    // pretRef worked out above.
    if (dsArtCli->Locate("CodObiect", Variant(double(art))))
    {
        den = dsArtCli->FieldByName("DenArtCli")->AsString();
        codExt = dsArtCli->FieldByName("CodExtCli")->AsString();
        codCli = dsArtCli->FieldByName("CodLaClient")->AsString();
        codOfe = dsArtCli->FieldByName("CodExtOfe")->AsString();
        clasa = dsArtCli->FieldByName("CodClaseP")->AsLargeInt();
        pretRef = dsArtCli->FieldByName("PretRef")->AsFloat();
        dsArtCli->Edit();
        dsArtCli->FieldByName("Count")->SetAsFloat(dsArtCli->FieldByName("Count")->AsFloat() + 1);
        dsArtCli->Post();
    }
    else
    {
        TQlvDBSQLTable t(nullptr);
        // If the beneficiary has no entry for the article, the names stay blank but the record is
        // added all the same, since it also carries the count of lines.
        if (GetRecNArtCli(art, cheieBenef, t, peClase))
        {
            den = t.FieldByName("Denumire")->AsString();
            codExt = t.FieldByName("CodExtern")->AsString();
            codCli = t.FieldByName("CodLaClient")->AsString();
            clasa = t.FindField("CodClaseP") ? t.FieldByName("CodClaseP")->AsLargeInt() : 0;
        }
        dsArtCli->Append();
        dsArtCli->FieldByName("CodObiect")->SetAsFloat(double(art));
        dsArtCli->FieldByName("Count")->SetAsFloat(1);
        dsArtCli->FieldByName("DenArtCli")->SetAsString(den);
        dsArtCli->FieldByName("CodExtCli")->SetAsString(codExt);
        dsArtCli->FieldByName("CodLaClient")->SetAsString(codCli);
        dsArtCli->FieldByName("CodExtOfe")->SetAsString(codOfe);
        dsArtCli->FieldByName("CodClaseP")->SetAsFloat(double(clasa));
        dsArtCli->FieldByName("PretRef")->SetAsFloat(pretRef);
        dsArtCli->Post();
    }
    Pune(l, "DenArtCli", Variant(den));
    Pune(l, "CodExtCli", Variant(codExt));
    Pune(l, "CodLaClient", Variant(codCli));
    Pune(l, "CodExtOfe", Variant(codOfe));
    Pune(l, "CodClaseP", Variant(clasa));
    Pune(l, "PretRef", Variant(pretRef));
    (void)h;
}

bool TFrmOferta::ConditieResetarePret()
{
    TDataSet *l = Linii();
    // True means the price may be set to zero. The question comes only when the article was
    // replaced on a line that already has a price; a new line or a zero price loses nothing.
    if (!(DocArtObj && DocArtObj->SchimbareCodObiect && F(l, "PU") != 0))
        return true;
    return Intreaba("Articolul selectat nu are pret la nivel de nomenclator ! ## Pun pe zero pretul deja introdus ?",
                    true);
}

bool TFrmOferta::ConditiePret()
{
    if (Client())
    {
        // On client offers the price is asked for when CerePret = 1, unless ExclCerePretIes is 1
        // or 3. Supplier offers ask only while PU is 0, and other kinds ask every time.
        const int64_t excl = K("ExclCerePretIes");
        return K("CerePret") == 1 && excl != 1 && excl != 3;
    }
    if (Furnizor())
        return F(Linii(), "PU") == 0;
    return true;
}

void TFrmOferta::SolvePret()
{
    // Supplier offers get no sale price here, so PU keeps what the line already has.
    if (Furnizor() || !PretObj)
        return;
    TDataSet *l = Linii();
    PretObj->Moneda = HI("Moneda");
    bool manual = false;
    // The currency is set before the category is sought. When the call raises manual, the category
    // it returned is dropped for the one the user picks.
    int64_t cat = PretObj->GetCatPretVanzare(manual);
    if (manual)
        cat = PretObj->SelecteazaCatPret(RDataStart, S(l, "DenObiect"));
    InEditare(l);
    if (cat != 0)
    {
        Pune(l, "CodCatPret", Variant(cat));
        // GetPretVanzare takes the category from PretObj, so it must be set first. SolvePretRef
        // uses the same object with another category, hence each method sets it anew.
        PretObj->CatPret = cat;
        Pune(l, "PU", Variant(PretObj->GetPretVanzare(int(Modul()->TipOferta()))));
    }
    else if (ConditieResetarePret())
        Pune(l, "PU", Variant(0.0));
    TryToPost(l);
}

double TFrmOferta::SolvePretRef()
{
    TDataSet *l = Linii();
    double v = F(l, "PretRef");
    // With no reference category the first non-zero of PretRef, Pret and PU is taken: 0, 0 and 15
    // give 15. With a category, a PretRef already on the line still wins, and only a zero one is
    // priced from that category.
    if (OfeCatPretRef == 0)
    {
        if (v == 0)
            v = F(l, "Pret");
        if (v == 0)
            v = F(l, "PU");
    }
    else if (v == 0 && !Furnizor() && PretObj)
    {
        PretObj->Moneda = HI("Moneda");
        PretObj->CatPret = OfeCatPretRef;
        v = PretObj->GetPretVanzare(int(Modul()->TipOferta()));
    }
    return v;
}

void TFrmOferta::PropagaExtDinArt()
{
    TOfertaDB *m = Modul();
    if (!m->isExtNArtObj || !m->Oferta1Ext)
        return;
    TDataSet *e = m->Oferta1Ext, *l = Linii();
    // A pending extension row is posted before Locate moves away from it.
    TryToPost(e);
    const Variant cheie = l->FieldByName("CodOferta1")->Value();
    // The extension has one row per offer line, keyed by CodOferta1, and it is created at the
    // first need. CereValoriExtensieOferta1Ext does the same, so either can run alone.
    if (!e->Locate("CodOferta1", cheie))
    {
        e->Append();
        e->FieldByName("CodOferta1")->SetValue(cheie);
        e->Post();
    }
    auto q = qlvtools::OpenSql("SELECT * FROM <OWNER>.NARTOBJEXT WHERE CODOBIECT = " + IntToStr(I(l, "CodObiect")),
                               Qlv32_MainSQLConnection);
    if (q->IsEmpty())
        return;
    // The first two columns of NARTOBJEXT are not copied. The rest are matched by name, and those
    // the extension lacks are passed over.
    for (int i = 2; i < q->FieldCount(); ++i)
    {
        TField *f = e->FindField(q->Fields(i)->FieldName());
        if (!f)
            continue;
        try
        {
            // Each value gets its own edit and post, so cancelling a rejected one does not undo
            // those already copied.
            InEditare(e);
            f->SetAsString(q->Fields(i)->AsString());
            e->Post();
        }
        catch (const Exception &x)
        {
            // a value the line's column does not take leaves that column; the others still follow
            MsgHolderTrace("PropagaExtDinArt: " + q->Fields(i)->FieldName(), x.Message());
            e->Cancel();
        }
    }
}

void TFrmOferta::CereValoriExtensieOferta1Ext(TDataSet *Cautare)
{
    TOfertaDB *m = Modul();
    if (!m->Oferta1Ext || !m->InfoOferta1Ext)
        return;
    TDataSet *e = m->Oferta1Ext, *l = Linii();
    TryToPost(e);
    const Variant cheie = l->FieldByName("CodOferta1")->Value();
    if (!e->Locate("CodOferta1", cheie))
    {
        e->Append();
        e->FieldByName("CodOferta1")->SetValue(cheie);
        e->Post();
    }
    TDataSet *info = m->InfoOferta1Ext.get();
    if (!info->Active())
        return;
    // Each row of InfoOferta1Ext describes one field to ask for, in the order of that dataset.
    // Edit mode is entered again each time because the previous answer may have been posted.
    for (info->First(); !info->Eof(); info->Next())
    {
        InEditare(e);
        // A non-zero NomLink is the kind of list the value is picked from; 0 means it is typed in
        // the panel below.
        if (info->FieldByName("NomLink")->AsLargeInt() != 0)
        {
            TFrmSelLookUp s(this);
            s.DSBaza = DSOferta1Ext;
            s.Tip = int(info->FieldByName("NomLink")->AsLargeInt());
            s.FieldName = info->FieldByName("NumeCamp")->AsString();
            s.DisplayName = info->FieldByName("LookUpDisplay")->AsString();
            s.DoLookUp();
            continue;
        }
        TComponent *parinte = this;
        if (TQlvDBDataViewProps *p = Cautare ? GetDataViewProps(Cautare) : nullptr)
            if (p->SearchForm())
                parinte = p->SearchForm();
        if (TQlvDataPanelFrm::Execute(parinte, DSOferta1Ext, info->FieldByName("NumeCamp")->AsString(),
                                      info->FieldByName("Caption")->AsString(), nullptr, 100, 100, String(), nullptr,
                                      false, false, false, String(), nullptr, false) == 1)
            TryToPost(e);
    }
}

void TFrmOferta::GetInfoStocArticol(TRichEdit *Lista)
{
    TDataSet *l = Linii();
    TStringList extra;
    if (I(l, "CodObiect") != 0 && HI("Partener") != 0)
    {
        TDataSet *h = Antet();
        // The reference day is the offer's start, or today while that is empty.
        const TDateTime ref = h->FieldByName("DataStart")->IsNull() ? Date() : h->FieldByName("DataStart")->AsDateTime();
        // Finds the partner's earlier prices for this article: offers that ended by the reference
        // day, without the current one, latest start first. The first row is therefore the last
        // offer's price with its currency.
        auto q = qlvtools::OpenSql(
            "SELECT O1.PRET, M.SIMBOL FROM <OWNER>.OFERTA O JOIN <OWNER>.OFERTA1 O1 ON O.CODOFERTA = O1.CODOFERTA "
            "JOIN <OWNER>.NMONEDE M ON O.MONEDA = M.CODMONEDA WHERE O.PARTENER = " +
                IntToStr(HI("Partener")) + " AND O.CODOFERTA <> " + IntToStr(HI("CodOferta")) +
                " AND O1.CODOBIECT = " + IntToStr(I(l, "CodObiect")) + " AND O.DATAEND <= TO_DATE('" +
                FormatDateTime("dd.mm.yyyy", ref) + "', 'DD.MM.YYYY') ORDER BY O.DATASTART DESC",
            Qlv32_MainSQLConnection);
        if (!q->IsEmpty())
            extra.Add("Ultima oferta: |Pret: " + FormatFloat("#,##0.00", q->Fields(0)->AsFloat()) + " " +
                      q->Fields(1)->AsString());
    }
    // The list stays empty when there was no earlier offer, and the stock information is shown
    // without that line.
    if (DocArtObj && DocArtObj->SelArt() && Lista)
        DocArtObj->SelArt()->GetInfoStocArticol(l, Lista, BlindInfoStoc, &extra);
}

void TFrmOferta::bAddArtClick()
{
    checkRequirementsForTaxConstraints();
    if (DocArtObj)
        DocArtObj->SelecteazaArticole(bAddArt, true);
}

void TFrmOferta::BDelArtClick()
{
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
        return;
    // The counts and the stored price are released while the line is still current, since its
    // article, quantities and IndexLocal are needed to find them. After the deletion the cursor
    // stands on another line.
    EliberezaContoare(false, true);
    if (dsArtPret && dsArtPret->Locate("IndexLocal", Variant(double(I(l, "IndexLocal")))))
        dsArtPret->Delete();
    // The header's discount percentage goes together with the discount line; otherwise it would
    // remain with no line behind it.
    if (CodArtDisc > 0 && I(l, "CodObiect") == CodArtDisc)
        Scrie("ProcDisc", Variant(0.0));
    if (DocArtObj)
        DocArtObj->DeleteRecord(true);
    else
        l->Delete();
    // Comes last, so the deleted line is no longer in the sums.
    RefreshTotaluri();
}

void TFrmOferta::Adaugaredinfisademasuratori1Click()
{
    TDataSet *h = Antet();
    // Makes AfterArticolSelectat take each line as it comes, without the questions about quantity
    // and price. The guard lowers it even if the window fails, or later manual choices would skip
    // their questions too.
    flgFromImport = true;
    struct TGata
    {
        bool &f;
        ~TGata() { f = false; }
    } gata{flgFromImport};
    std::unique_ptr<TFrmFisaMas> f = std::make_unique<TFrmFisaMas>(
        Linii(), int32_t(Modul()->Tag()), ZileLivr, ValidTermenLivr, h->FieldByName("DataStart")->AsDateTime(),
        HI("Partener"), HI("Moneda"));
    // Lines from the measurement sheet go through the same method as those picked by hand, so they
    // get the same counting, client names and reference price.
    f->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    f->FAfterLineImported = [this](TDataSet *d) { AfterLinieOfertaImportata(d); };
    // When RuleazaFisaMas is set it runs the window instead of ShowModal. The window is destroyed
    // before the flag is lowered, since it was created after the guard.
    if (RuleazaFisaMas)
        RuleazaFisaMas(*f);
    else
        f->ShowModal();
}
