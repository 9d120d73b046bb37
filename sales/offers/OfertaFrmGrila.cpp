// The offer window's lines grid: its cell buttons (the line's position, article, unit, remark, purchase price, base
// article, project and recipe), its title buttons filling many lines at once, the recipe's price on a line, the
// article column's sorting, the lines over a discount limit painted, and the document's mass.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "documents/linesources/CMasaDoc.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <algorithm>

namespace
{
// Calling it on a row already being edited or inserted changes nothing, so each step can call it
// before writing.
void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// A missing field gives 0, which the code below treats the same as no project or no recipe.
int64_t I(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsLargeInt() : 0;
}

// The key-search state counts as editing too, unlike in InEditare above.
bool Editeaza(TDataSet *h)
{
    return h->State() == dsEdit || h->State() == dsInsert || h->State() == dsSetKey;
}
} // namespace

// Shows the stop sign at the right edge of the column, or at the grid's corner if the column is
// not there, and points to the navigator's Edit button.
void TFrmOferta::StopNeeditabil(TQlvDBColumn *Coloana)
{
    TPoint p = LArtDoc->ClientToScreen(TPoint(Coloana ? Coloana->Width() : 0, 0));
    ShowTimeMessage(1, Nav ? Nav->BtnEdit() : nullptr, p.X, p.Y, 140, 70, faceStopMark);
}

// Sends the button of the current cell to its action by field name, except for the first column,
// which moves the line whatever its field is. Columns not named here do nothing.
void TFrmOferta::LArtDocEditButtonClick()
{
    TDataSet *l = Linii();
    TColumn *c = LArtDoc->Columns()->Items(LArtDoc->SelectedIndex());
    if (!c || !l || !l->Active())
        return;
    if (LArtDoc->SelectedIndex() == 0)
    {
        MutaLinia();
        return;
    }
    // Upper case makes the comparisons below independent of how the column's field name is
    // written.
    const String camp = UpperCase(c->FieldName());
    // Lists open at the cell's editor while there is one, otherwise at the grid.
    TControl *ancora =
        LArtDoc->InplaceEditor() ? static_cast<TControl *>(LArtDoc->InplaceEditor()) : static_cast<TControl *>(LArtDoc);
    if (camp == "OBS")
    {
        InEditare(l);
        InplaceGetMemo(LArtDoc->InplaceEditor(), c->Font(), l->FieldByName("Obs"), false,
                       l->FieldByName("DenObiect")->AsString());
    }
    else if (camp == "PRETACHIZ")
    {
        // Purchase prices are offered only on a client offer, and only after TestDateAchiz agrees.
        if (Client() && TestDateAchiz())
        {
            double pret = 0;
            ChoosePretAchiz(pret);
            InEditare(l);
            l->FieldByName("PretAchiz")->SetAsFloat(pret);
            TryToPost(l);
        }
    }
    else if (camp == "DENOBIECT")
    {
        // The tax constraints are checked before the article list opens.
        checkRequirementsForTaxConstraints();
        if (DocArtObj)
            DocArtObj->SelecteazaArticole(ancora, false);
    }
    else if (camp == "DENUM")
    {
        if (DocArtObj)
            DocArtObj->SelecteazaUMSec(ancora);
    }
    else if (camp == "PEARTICOL")
    {
        InEditare(l);
        // The button works as a switch. Turning it off also clears CodArticol, and turning it on
        // takes the code from the line's object, or keeps the old one if the object is not found.
        // The line is not posted here.
        if (I(l, "PeArticol") == 1)
        {
            l->FieldByName("PeArticol")->SetAsLargeInt(0);
            l->FieldByName("CodArticol")->SetAsLargeInt(0);
        }
        else
        {
            l->FieldByName("PeArticol")->SetAsLargeInt(1);
            if (KConst && KConst->SetRecordNartObj(I(l, "CodObiect")))
                if (TField *a = KConst->GetNArtObj()->FindField("CodArticol"))
                    l->FieldByName("CodArticol")->SetValue(a->Value());
        }
    }
    else if (camp == "PROIECT")
        AlegeProiectLinie();
    else if (camp == "CONSUM")
        Reteta();
}

// Links the line to a project, then takes over that project's recipe and price. Giving up the
// choice leaves the line as it was.
void TFrmOferta::AlegeProiectLinie()
{
    TDataSet *l = Linii();
    // The project module is created on first use and kept for later calls.
    if (!ProiectDB)
        TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
    // Set before the list is closed and reopened below, so that the fresh list is read with this
    // line's object.
    ProiectDB->CodObiect = I(l, "CodObiect");
    DCProiect->EnsureConnected();
    TDataSet *v = DCProiect->GetDataSet();
    if (!v)
        return;
    v->Close();
    v->Open();
    int64_t ales = I(l, "CodProiect");
    bool ok = false;
    // The chosen code must also be found in the list, because the fields below are read from its
    // current row.
    if (AlegeProiect)
        ok = AlegeProiect(v, ales) && v->Locate("CodProiect", Variant(static_cast<long long>(ales)));
    else if (TQlvDBDataViewProps *p = GetDataViewProps(v))
    {
        // Without a chooser set from outside, the list's own search is opened as if Enter had been
        // pressed in the cell.
        QChar enter(13);
        TControl *ancora = LArtDoc->InplaceEditor() ? static_cast<TControl *>(LArtDoc->InplaceEditor())
                                                    : static_cast<TControl *>(LArtDoc);
        ok = p->ShowSearch(enter, ancora, -1, ales, 0) == 1 && !v->IsEmpty();
    }
    if (!ok)
        return;
    // the line keeps the functional project, else the hidden copy the server keeps for the chosen one
    const int64_t utilizare = I(v, "CodUtilizare");
    // A CodUtilizare of 7 is used as it is, while 0 asks for the hidden copy of the chosen
    // project.
    const int64_t proiect = utilizare >= 1 ? utilizare : NProiectDB::GetCodPrjAscuns(I(v, "CodProiect"));
    // Lowers the flag on every exit. It stays raised through the price step at the end, so the
    // posts of both steps run under it.
    struct TSkip
    {
        bool &F;
        ~TSkip() { F = false; }
    } skip{fSkipFromPost};
    fSkipFromPost = true;
    InEditare(l);
    l->FieldByName("CodProiect")->SetAsLargeInt(proiect);
    l->FieldByName("Proiect")->SetAsString(proiect < 1 ? String()
                                                       : GetDenumire(proiect, "CodProiect", "Versiune", "Proiect"));
    // The recipe is looked up from the project actually stored on the line, not from the one
    // picked in the list.
    const int64_t reteta = NProiectDB::GetCodRetetaDinProiect(proiect);
    l->FieldByName("CodReteta")->SetAsLargeInt(reteta);
    // Consum shows whether the line has a recipe, so it follows CodReteta.
    l->FieldByName("Consum")->SetAsInteger(reteta >= 1 ? 1 : 0);
    TryToPost(l);
    PreiaPretDinReteta();
}

// A line without a recipe gets one in order: section, imported materials, recipe, project, price.
// Giving up the section or an import that returns no recipe leaves the line untouched.
void TFrmOferta::Reteta()
{
    TDataSet *l = Linii();
    if (I(l, "CodReteta") < 1)
    {
        const int64_t sectie = AlegeSectie();
        if (sectie <= 0)
            return;
        const int64_t reteta = NProdCompDB::ImportMatXLS(I(l, "CodObiect"), HI("Moneda"), sectie,
                                                         Antet()->FieldByName("DATAOFERTA")->AsDateTime());
        if (reteta < 1)
            return;
        InEditare(l);
        l->FieldByName("CodReteta")->SetAsLargeInt(reteta);
        // The project is generated from the new recipe, so the line ends with both codes, as it
        // does after choosing a project.
        const int64_t proiect = NProiectDB::GenPrjFromReteta(reteta);
        l->FieldByName("CodProiect")->SetAsLargeInt(proiect);
        l->FieldByName("Proiect")->SetAsString(GetDenumire(proiect, "CodProiect", "versiune", "PROIECT"));
        l->FieldByName("Consum")->SetAsInteger(1);
        TryToPost(l);
        // The server brings the recipe's price up to date first, since the next call reads that
        // stored price.
        CalculPretAutomat();
        PreiaPretDinReteta();
        return;
    }
    // Stand-in: the recipe form (document type 504): the line's recipe is not opened for editing yet
    PreiaPretDinReteta();
}

// Returns the section's code, or 0 when there is none or the user gives up, which Reteta takes as
// a stop.
int64_t TFrmOferta::AlegeSectie()
{
    auto q = qlvtools::OpenSql("SELECT CodGest, Den_Gest FROM <OWNER>.NGEST WHERE Tip = 2 and codsubunit = " +
                                   IntToStr(HI("Subunitatea")),
                               Qlv32_MainSQLConnection);
    if (q->IsEmpty())
    {
        Eroare("Nu exista sectie de productie in subunitatea de lucru !``");
        return 0;
    }
    // A single section is taken without asking.
    if (q->RecordCount() == 1)
        return q->Fields(0)->AsLargeInt();
    TQlvListDlg d(this);
    d.SetCaption("Alege sectia``");
    d.SetSorted(false);
    d.UseColors = true;
    int i = 0;
    for (q->First(); !q->Eof(); q->Next(), ++i)
    {
        auto *item = new TQlvDBListDlgItem();
        item->Display = q->Fields(1)->AsString();
        item->Cod = q->Fields(0)->AsLargeInt();
        item->FntStyle = TFontStyles{fsBold};
        item->BkColor = i % 2 ? TColor(0x00F3EFEA) : clWhite;
        d.Add(item);
    }
    // Three sections give a list of 4 rows, and from 12 sections on it stays at 12 and scrolls.
    d.SetVisibleItems(d.Count() < 12 ? d.Count() + 1 : 12);
    const int ales = d.Execute(LArtDoc);
    // A negative result means nothing was chosen.
    auto *item = ales >= 0 ? dynamic_cast<TQlvDBListDlgItem *>(d.GetItem(ales)) : nullptr;
    return item ? item->Cod : 0;
}

void TFrmOferta::CalculPretAutomat()
{
    TDataSet *h = Antet();
    // The line must be posted with its recipe before this call, because the code is read from the
    // current line. The date goes as day.month.year text.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_PRODCOMP.ACTUALIZEAZAPRETDINMAT(" +
                                           IntToStr(I(Linii(), "CodReteta")) + ", '" +
                                           FormatDateTime("dd.mm.yyyy", h->FieldByName("DATAOFERTA")->AsDateTime()) +
                                           "'); END;");
}

// Sets the line's unit price from its recipe, converted to the offer's currency. If the recipe is
// not found, the line keeps its price.
void TFrmOferta::PreiaPretDinReteta()
{
    TDataSet *h = Antet(), *l = Linii();
    // The format is written into the SQL, so the date does not depend on the session's settings.
    const String data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", h->FieldByName("DATAOFERTA")->AsDateTime()) +
                        "','DD.MM.YYYY')";
    const int32_t an = int32_t(HI("An")), luna = int32_t(HI("Luna"));
    // a recipe in a currency comes to lei as its currency price at the reference rate (its lei price already is one)
    const String banca =
        SQL_GetValConstanta("'BancaSitV', " + IntToStr(an) + "," + IntToStr(luna)) + SQL_Cast_AsNumeric();
    // A recipe without a currency returns its lei price in all three price columns and 0 as
    // currency, so the comparisons below need no separate case for it.
    auto q = qlvtools::OpenSql(
        "SELECT PRET, CASE WHEN COALESCE(CODMONEDA,0) > 0 THEN PRETVALUTA ELSE PRET END PRETVALUTA, "
        "COALESCE(CODMONEDA,0) CODMONEDA, CASE WHEN COALESCE(CODMONEDA,0) > 0 THEN PRETVALUTA * " +
            SQL_GETCURSREFERINTA("CODMONEDA," + banca + "," + data) +
            " ELSE PRET END PRETDINCURS FROM <OWNER>.prodcomp WHERE codprodcomp = " + IntToStr(I(l, "CodReteta")),
        Qlv32_MainSQLConnection);
    if (q->IsEmpty())
        return;
    const int64_t moneda = HI("Moneda");
    double pu = 0;
    // Same currency on both sides, or none on both: no conversion.
    if (moneda == q->FieldByName("CODMONEDA")->AsLargeInt())
        pu = q->FieldByName("PRETVALUTA")->AsFloat();
    else if (moneda < 1)
        pu = q->FieldByName("PRETDINCURS")->AsFloat();
    else
    {
        const int32_t b = StrToIntDef(Trim(GetValConstanta("BancaSitV", an, luna)), 0);
        // The other way round, a lei price of 500 at the rate 5 becomes 100 in the offer's
        // currency. The rate is that of the offer's date at the bank set for its year and month.
        double curs = GetCursMoneda(int32_t(moneda), b, DateToStr(h->FieldByName("DATAOFERTA")->AsDateTime()));
        // A zero rate is replaced by 1 to avoid dividing by zero, so the lei price then passes
        // unchanged.
        if (curs == 0)
            curs = 1;
        pu = q->FieldByName("PRET")->AsFloat() / curs;
    }
    InEditare(l);
    l->FieldByName("PU")->SetAsFloat(pu);
    TryToPost(l);
}

// Changes the line's number together with the matching row in dsArtPret, which is tied to the line
// only by IndexLocal. That row is found by the old number, so it is changed first.
void TFrmOferta::SetIdxLocal(int32_t Nou)
{
    TDataSet *l = Linii();
    const int64_t vechi = I(l, "IndexLocal");
    if (vechi == Nou)
        return;
    if (dsArtPret && dsArtPret->Locate("IndexLocal", Variant(double(vechi))))
    {
        dsArtPret->Edit();
        dsArtPret->FieldByName("IndexLocal")->SetAsFloat(Nou);
        dsArtPret->Post();
    }
    InEditare(l);
    l->FieldByName("IndexLocal")->SetAsLargeInt(Nou);
    l->Post();
}

// Moves the current line to a position typed by the user and renumbers the others around it.
void TFrmOferta::MutaLinia()
{
    TDataSet *l = Linii();
    TryToPost(l);
    const int n = l->RecordCount();
    if (n < 2)
        return;
    // In this order the record number is the line's position, which the checks and the renumbering
    // below rely on.
    l->SetIndexName("IndexLocal");
    const int curent = l->RecNo();
    // A table with one row and one field, used only to carry the position to the input panel and
    // back.
    TMemTable p(nullptr);
    p.FieldDefs().Add("Pozitie", ftInteger, 0);
    p.CreateDataSet();
    p.Append();
    p.FieldByName("Pozitie")->SetAsInteger(curent);
    p.Post();
    TDataSource ds(nullptr);
    ds.SetDataSet(&p);
    // Stays at the current position if the panel is cancelled, and the check below then ends the
    // move.
    int nou = curent;
    if (TQlvDataPanelFrm::Execute(this, &ds, "Pozitie", "Pozitie noua (1 .. " + IntToStr(n) + ")", nullptr,
                                  LArtDoc->Left() + 100, LArtDoc->Top() + 100, "Pozitie", nullptr, false, true, true,
                                  String(), nullptr, false) == 1)
        nou = p.FieldByName("Pozitie")->AsInteger();
    if (nou < 1 || nou > n || nou == curent)
        return;
    l->DisableControls();
    try
    {
        // the moved line first (0); the lines before the new place 1, 2, ...; the lines after it the last numbers,
        // backwards; the moved line at its place. Each number keeps its line where it stands in the order.
        SetIdxLocal(0);
        for (int i = 1; i < nou; ++i)
        {
            // The moved line holds record 1 for now, so the line meant for place i stands at i +
            // 1.
            l->SetRecNo(i + 1);
            SetIdxLocal(i);
        }
        // Counting starts from the larger of the last number used and the line count. With 8 as
        // the last number and 5 lines, the end lines get 8, 7, 6, leaving a gap but keeping their
        // order.
        int32_t idx = std::max<int32_t>(Modul()->LastOfe1Idx, n);
        for (int poz = n; poz > nou; --poz, --idx)
        {
            l->SetRecNo(poz);
            SetIdxLocal(idx);
        }
        // Still numbered 0, the moved line is the first record, so it can be reached without
        // remembering its key.
        l->First();
        SetIdxLocal(nou);
    }
    catch (...)
    {
        // Disabling the controls has to be undone on failure too, or the grid would stay frozen.
        l->EnableControls();
        throw;
    }
    l->EnableControls();
}

void TFrmOferta::LArtDocColumns36TitleButtonClick()
{
    TDataSet *l = Linii();
    // Unlike the day columns, this button gives no message when the offer is not being edited.
    if (!Editeaza(Antet()) || !Client() || !TestDateAchiz())
        return;
    for (l->First(); !l->Eof(); l->Next())
    {
        double pret = 0;
        // The price is chosen again for each line, so this fills the column line by line and does
        // not copy one value down.
        ChoosePretAchiz(pret);
        InEditare(l);
        l->FieldByName("PretAchiz")->SetAsFloat(pret);
        TryToPost(l);
    }
}

// Copies the current line's number of days to the lines after it, in the order shown, once the
// user confirms. Lines above keep their values.
void TFrmOferta::ZileTitleButtonClick(const char *Camp, const char *Text)
{
    TDataSet *l = Linii();
    if (!Editeaza(Antet()))
    {
        StopNeeditabil(Col(Camp));
        return;
    }
    // A value still being typed is posted first, so it is the one shown in the question and
    // copied.
    TryToPost(l);
    const int64_t zile = I(l, Camp);
    if (!Intreaba(Format(Text, {IntToStr(zile)}), false))
        return;
    const TBookmark b = l->GetBookmark();
    l->DisableControls();
    try
    {
        // Starts from the next line, as the current one is the source, and the bookmark then
        // brings the user back to it.
        for (l->Next(); !l->Eof(); l->Next())
        {
            l->Edit();
            l->FieldByName(Camp)->SetAsLargeInt(zile);
            l->Post();
        }
        l->GotoBookmark(b);
    }
    catch (...)
    {
        l->EnableControls();
        throw;
    }
    l->EnableControls();
}

void TFrmOferta::ZileLTitleButtonClick()
{
    ZileTitleButtonClick("ZileL", "Pun %s zile livrare la toate articolele care urmeaza ?");
}

void TFrmOferta::ZileCTitleButtonClick()
{
    ZileTitleButtonClick("ZileC", "Pun %s zile credit la toate articolele care urmeaza ?");
}

void TFrmOferta::CantOptimTitleButtonClick()
{
    TDataSet *l = Linii();
    if (!Intreaba("Cantitate optima de trensport = Cantitate minima.#Continui?", false))
        return;
    TryToPost(l);
    // Works on the whole document from the first line, replacing optimum quantities already
    // entered.
    for (l->First(); !l->Eof(); l->Next())
    {
        l->Edit();
        l->FieldByName("CANTOPTIM")->SetValue(l->FieldByName("CantMin")->Value());
        l->Post();
    }
}

void TFrmOferta::LArtDocDblClickInPoint(TPoint Punct)
{
    // Double-clicks in the top strip of the grid are ignored.
    if (Punct.Y < 50)
        return;
    TQlvDBColumn *c = Col("DenObiect");
    if (!c)
        return;
    c->SetSortable(!c->Sortable());
    // The setting is stored the other way round, as "unsorted": a sortable column writes 0 and an
    // unsortable one 1. It is kept per user.
    WriteDefaultValue(g_sUser(), "Oferta_Unsorted", c->Sortable() ? "0" : "1", "Defaults.Ini");
}

void TFrmOferta::BMasaClick()
{
    TDataSet *l = Linii();
    // The mass calculation receives the fields by index, looked up at each click so that they
    // match the dataset as it is then.
    TEMasaDoc m(l, -1, l->FieldByName("CodObiect")->Index(), l->FieldByName("DenObiect")->Index(),
                l->FieldByName("DenUM")->Index(), l->FieldByName("CantMin")->Index(),
                l->FieldByName("Paritate")->Index(), -1, l->FieldByName("UMSec")->Index());
    m.DoMasaDoc();
}
