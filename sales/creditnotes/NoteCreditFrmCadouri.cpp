// The credit-note window's gift articles: the centralisation rows of the contract's gifts, a gift line deleted
// with its row, and the differences a gift line's quantity to invoice leaves in its row.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"
#include "nomenclatures/ArticoleDB.h"
#include "session/cContCon.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/controls/QlvButtons.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

using notecredit::Cod;
using notecredit::Val;

namespace
{
// The centralisation row of a gift (with its secondary article when it has one); true when the cursor stands on it.
bool GasesteRand(TDataSet *z, int64_t Cadou, int64_t Asoc, int64_t AsocSec)
{
    // The scan moves the table's own cursor and leaves it on the match, so callers can edit or
    // delete at once without another search. Without a match the cursor ends at Eof. A secondary
    // article below 1 is not compared: gift 5 for article 8 with AsocSec 0 matches the first row
    // holding 5 and 8, whatever its secondary article.
    for (z->First(); !z->Eof(); z->Next())
        if (Cod(z, "CodObiect") == Cadou && Cod(z, "CodObiectAsoc") == Asoc &&
            (AsocSec < 1 || Cod(z, "CodObiectAsocSec") == AsocSec))
            return true;
    return false;
}

bool GasesteRandLinie(TDataSet *z, TDataSet *l)
{
    return GasesteRand(z, Cod(l, "CodObiect"), Cod(l, "CodObiectAsoc"), Cod(l, "CodObiectAsocSec"));
}

// Appends and posts a row built from the gift line. A column is copied when both tables have it,
// so a layout lacking one of them is no error. Facturat is not filled in, which is why callers
// pass the line's whole quantity as the difference.
void Copiaza(TDataSet *z, TDataSet *l, double Diferente)
{
    z->Append();
    for (const char *c : {"CodArticol", "CodObiect", "CodObiectAsoc", "CodObiectAsocSec", "DenumireAsoc",
                          "DenumireAsocSec", "UMSec", "Den_UM1", "Denumire", "TipArticol"})
        if (TField *s = l->FindField(c); s && z->FindField(c))
            z->FieldByName(c)->SetValue(s->Value());
    z->FieldByName("Diferente")->SetAsFloat(Diferente);
    z->Post();
}
} // namespace

// Reads the contract's gift conditions with one query and adds a centralisation row for each gift
// and article pairing not yet there. Rows already present are left untouched, so pressing the
// button again keeps their differences.
void TFrmNoteCredit::BCadouriClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TDataSet *h = m->NoteCredit;
    int64_t contract = 0;
    int32_t tipArticol = 0;
    m->GetCodTipContract(contract, tipArticol);
    // The note's kind picks the document tables: a client note sums outputs (Iesiri), the other
    // kinds sum inputs (Intrari). Key column and document types must change together with the
    // table name, since all three go into the same subquery.
    const bool client = HI("TIPDOC") == tipnc::Client;
    const String tabela = client ? "Iesiri" : "Intrari", cheie = client ? "CodIes" : "CodIntr",
                 tipuri = client ? "19,21,26" : "1,3,9";
    // Builds one left join giving the quantity per article over the note's own subunit, partner
    // and period, with cancelled documents left out. The alias also decides the join column: Art1
    // joins on the contract line's main article, Art2 on its secondary one. Being a left join, it
    // keeps contract lines without movements, whose total becomes 0 through COALESCE.
    auto bloc = [&](const char *alias)
    {
        return "     left join ( select sum(i1.cant) cant, i1.codobiect "
               "                 from " + tabela + "1 i1 "
               "                      inner join " + tabela + " i on i1." + cheie + " = i." + cheie + " "
               "                 where (COALESCE(i.anulat, 0) = 0) "
               "                       and I.TipDoc IN (" + tipuri + ") "
               "                       and I.Subunitatea = " + IntToStr(HI("SUBUNITATEA")) +
               "                       and i.Partener    = " + IntToStr(HI("CODPART")) +
               "                       and I.Datadoc between To_Date('" + notecredit::Data(h, "DATASTART") +
               "', 'DD.MM.YYYY') and To_Date('" + notecredit::Data(h, "DATASTOP") + "', 'DD.MM.YYYY') "
               "                 group by i1.codobiect "
               "               ) " + String(alias) + " on " + String(alias).toLower() + ".codobiect = c1." +
               (String(alias) == "Art1" ? "codobiect " : "codobiectsec ");
    };
    auto q = qlvtools::OpenSql(
        "select c1.codobiect, COALESCE(C1.CodObiectSec, 0) CodObiectSec, OBJ.Denumire, c1.codcadou, "
        "objcadou.denumire, c1.limitacadou * num1.paritate limitacadou1, c1.limitacadousec limitacadou2, "
        "c1.cantcadou, COALESCE(Art1.cant, 0) totalcant1, COALESCE(Art2.cant, 0) totalcant2 "
        "from contract1 c1 inner join nartobj obj on c1.codobiect = obj.codobiect "
        "inner join nartobj objcadou on c1.codcadou = objcadou.codobiect "
        "inner join num1 on c1.umsec = num1.codum1 "
        "left join nartobj objsec on c1.codobiectsec = objsec.codobiect " +
        bloc("Art1") + bloc("Art2") + "where c1.codcontract = " + IntToStr(contract) + " ");
    TDataSet *z = m->Centralizare;
    for (q->First(); !q->Eof(); q->Next())
    {
        // Fields are read by position, so the order of the select list matters: 0 is the article,
        // 1 the secondary article (0 when null) and 3 the gift.
        const int64_t obiect = q->Fields(0)->AsLargeInt(), sec = q->Fields(1)->AsLargeInt(),
                      cadou = q->Fields(3)->AsLargeInt();
        if (GasesteRand(z, cadou, obiect, sec))
            continue;
        int64_t articol = 0;
        String den;
        // InfoObiect is an optional callback that supplies the article code and name. A gift it
        // cannot resolve gets no row at all, and the check comes before Append so no half-filled
        // record is left behind.
        if (!m->InfoObiect || !m->InfoObiect(cadou, articol, den))
            continue;
        int64_t um = 0;
        String denUm;
        m->GetCodDenUMSec(cadou, um, denUm);
        z->Append();
        z->FieldByName("CodArticol")->SetAsLargeInt(articol);
        z->FieldByName("CodObiect")->SetAsLargeInt(cadou);
        z->FieldByName("UMSec")->SetAsLargeInt(um);
        z->FieldByName("Den_UM1")->SetAsString(denUm);
        z->FieldByName("Denumire")->SetAsString(den);
        // Nothing is invoiced yet on a new row; starting from 0 and not null gives later
        // differences a defined base.
        z->FieldByName("Facturat")->SetAsFloat(0);
        int64_t a = 0;
        String d;
        if (m->InfoObiect(obiect, a, d))
        {
            z->FieldByName("CodObiectAsoc")->SetAsLargeInt(obiect);
            z->FieldByName("DenumireAsoc")->SetAsString(d);
        }
        // The associated articles are optional: if the lookup fails, their code and name stay
        // empty and the gift's row is still posted.
        if (sec > 0 && m->InfoObiect(sec, a, d))
        {
            z->FieldByName("CodObiectAsocSec")->SetAsLargeInt(sec);
            z->FieldByName("DenumireAsocSec")->SetAsString(d);
        }
        if (sec < 1)
            z->FieldByName("TipArticol")->SetAsLargeInt(0);
        z->Post();
    }
}

void TFrmNoteCredit::bDelCadouClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TDataSet *l = m->NCCadouri;
    if (!l->Active() || l->IsEmpty())
        return;
    TDataSet *z = m->Centralizare;
    // The row is looked up before the line is deleted, because the search takes its keys from the
    // current gift line.
    if (GasesteRandLinie(z, l))
        z->Delete();
    // a note without a contract keeps its gifts through the engine, which takes the line off its totals too
    if (HI("CODCONTRACT") < 1 && DocArtObj)
        DocArtObj->DeleteRecord(true);
    else
        l->Delete();
}

void TFrmNoteCredit::DSNCCadouriDataChange(TObject *, TField *Field)
{
    // A null field means the whole record changed, not one value; reacting just to CANTFACT keeps
    // plain scrolling from rewriting the centralisation.
    if (!Field || UpperCase(Field->FieldName()) != "CANTFACT")
        return;
    TNoteCreditDB *m = Modul();
    TDataSet *l = m->NCCadouri, *z = m->Centralizare;
    // A cleared quantity counts as 0, so the row's difference turns into minus what was already
    // invoiced.
    const double cant = Field->IsNull() ? 0.0 : Field->AsFloat();
    if (GasesteRandLinie(z, l))
    {
        z->Edit();
        // The difference is what is still to invoice, at two decimals: a quantity of 10 with 4
        // already invoiced leaves 6, and lowering the quantity to 3 leaves -1.
        z->FieldByName("Diferente")->SetAsFloat(QlvRound(cant - Val(z, "Facturat"), 2));
        z->Post();
    }
    else
        Copiaza(z, l, cant);
}

// Sets the quantity to invoice of every gift line to its full quantity and brings the
// centralisation along, outside editing doing nothing. A line with Cant 8 whose row has 3 invoiced
// gets CantFact 8 and leaves a difference of 5.
void TFrmNoteCredit::QlvDBGrid1Columns4TitleButtonClick(TObject *)
{
    if (!InEditare())
        return;
    TNoteCreditDB *m = Modul();
    TDataSet *l = m->NCCadouri, *z = m->Centralizare;
    l->DisableControls();
    try
    {
        for (l->First(); !l->Eof(); l->Next())
        {
            l->Edit();
            l->FieldByName("CantFact")->SetAsFloat(Val(l, "Cant"));
            l->Post();
            // The line is posted first, so the difference is computed from the stored CantFact.
            if (GasesteRandLinie(z, l))
            {
                z->Edit();
                z->FieldByName("Diferente")->SetAsFloat(QlvRound(Val(l, "CantFact") - Val(z, "Facturat"), 2));
                z->Post();
            }
            else
                Copiaza(z, l, Val(l, "Cant"));
        }
        l->First();
    }
    catch (...)
    {
        // DisableControls calls are counted, so each needs its EnableControls; the error path
        // gives the controls back before passing the exception on, otherwise the grid would stay
        // frozen.
        l->EnableControls();
        throw;
    }
    l->EnableControls();
}

// ---- the article-lines engine of the gift lines

void TFrmNoteCredit::CreeazaDocArtObj()
{
    // An earlier engine is released first, so the method can be called again; deleting a null
    // pointer does nothing.
    delete DocArtObj;
    DocArtObj = new TDocArticole(true);
    if (ArticoleDB)
        for (TQlvDBDataViewInfo *v : {ArticoleDB->ViewMicNartObj, ArticoleDB->ViewMic_Obj_Art})
            if (v)
                v->UseInfo = true;
    if (TSelectArtObj *s = DocArtObj->SelArt())
    {
        s->TipPrefixDenObiect = int32_t(Constanta ? Constanta("TipPrefixDenObiect") : 0);
        s->Blind = false;
    }
    DocArtObj->Blind = false;
    DocArtObj->AlwaysUMPrincipala = true;
    DocArtObj->AlwaysUMCorelata = KConst && UMCorelate(KConst);
    // The callback captures the form itself, so the engine must not outlive the form.
    DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterObjSelectat(d); };
    // The tables and columns are attached last, once the engine's options are set.
    InitDocContext();
}

// Tells the engine which tables it works on and where their columns stand. It returns quietly
// while the engine or the data module is missing.
void TFrmNoteCredit::InitDocContext()
{
    TNoteCreditDB *m = Modul();
    TDocArticole *d = DocArtObj;
    if (!d || !m)
        return;
    TDataSet *l = m->NCCadouri;
    // The engine receives column positions, not names; a column the table lacks is passed as -1.
    auto poz = [l](const char *c) -> int32_t
    {
        TField *f = l->FindField(c);
        return f ? f->Index() : -1;
    };
    d->MasterTable = m->NoteCredit;
    d->DocTable = l;
    // the gift lines keep no price or parity of their own: the engine leaves those columns alone
    d->fld_CodLinie = poz("CodNCCadouri");
    d->fld_Obiect = poz("CodObiect");
    d->fld_UMSec = poz("UMSec");
    d->fld_Cant = poz("Cant");
    d->fld_DenObiect = poz("Denumire");
    d->fld_DenUM = poz("Den_UM1");
    d->FEditabil = false;
    // This call comes after the tables and positions are assigned, so the engine meets the current
    // note with its context complete.
    d->MasterRecordChange();
}

void TFrmNoteCredit::AfterObjSelectat(TDataSet *)
{
    // the chosen gift's article and kind, as the centralisation copies them
    TDataSet *l = Modul()->NCCadouri;
    const int64_t obiect = Cod(l, "CodObiect");
    // Without a resolved object the line is left as it is, not even put into editing.
    if (obiect <= 0 || !KConst || !KConst->SetRecordNartObj(obiect))
        return;
    const int64_t articol = KConst->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt();
    // Edit is called just when the line is not being edited or inserted already. The line is not
    // posted here, so the values remain part of the user's pending change.
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    l->FieldByName("CodArticol")->SetAsLargeInt(articol);
    // The kind is reduced to 1 or 0: a text of "1" gives 1, anything else 0. The invoice lines
    // later treat a centralisation row with 1 as a service.
    if (KConst->SetRecordNart(articol))
        if (TField *t = KConst->GetNArt()->FindField("TipArticol"))
            l->FieldByName("TipArticol")->SetAsLargeInt(t->AsString() == "1" ? 1 : 0);
}

void TFrmNoteCredit::btAddCadouClick(TObject *)
{
    if (DocArtObj)
        DocArtObj->SelecteazaArticole(btAddCadou, false);
}

void TFrmNoteCredit::grdCadouriEditButtonClick(TObject *)
{
    // The same selection opens from the grid, but just from the name column; edit buttons of other
    // columns are ignored.
    if (TField *f = grdCadouri->SelectedField(); f && UpperCase(f->FieldName()) == "DENUMIRE" && DocArtObj)
        DocArtObj->SelecteazaArticole(grdCadouri, false);
}

void TFrmNoteCredit::NCCadouriRecordChanged()
{
    if (DocArtObj && HI("CODCONTRACT") > 0)
        DocArtObj->DetailRecordChange();
}
