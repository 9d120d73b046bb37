// The promotion editor's choices: the classes, subunits, partners and articles the promotion covers, the
// columns filled from a choice, the stock limits and the import of another promotion.
#include "pricing/PromoFrm.h"

#include "crm/NMesajeDB.h"
#include "documents/CarneteDoc.h"
#include "documents/DocArticole.h"
#include "tools/SelectArtObj.h"
#include "documents/QlvDBDocObj.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/PersContactFrm.h"
#include "nomenclatures/NSubunitDB.h"
#include "pricing/ListPromo.h"
#include "pricing/NPromoDB.h"
#include "pricing/selSeriiPromo.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>

// Turns what the user picks in a search into rows of the promotion's working tables, and fills,
// limits or imports its condition lines. The button and grid handlers set flgSelMulti, then Cauta
// opens the search and hands every picked row to an OnChoose method, which checks it for a
// duplicate through Valid and appends or rewrites a row. flgSelMulti is shared by the callers and
// the OnChoose methods, so it must be set before a search opens. Partner details go through
// connections that VederePartener creates and reopens for one partner, and it has to run before
// CautaPartener. The import adds the lines of a stored promotion directly, without these checks.
bool TFrmPromo::Valid(TDataSet *t, const String &Filtru, bool Single, const String &Camp, int64_t Cod)
{
    // Picking again the code the current row already holds is accepted, because rewriting a row
    // with its own value makes no duplicate. Without this shortcut the row would find itself under
    // the filter and be refused.
    if (Single && !t->IsEmpty() && t->FieldByName(Camp)->AsLargeInt() == Cod)
        return true;
    // The duplicate test borrows the table itself: its filter is replaced for a moment by Filtru,
    // and an empty result means the code is free. Place, filter text and filter switch are saved
    // first, as the user's grid shows this same table.
    const TBookmark b = t->GetBookmark();
    const String f = t->Filter();
    const bool fd = t->Filtered();
    t->DisableControls();
    t->SetFilter(Filtru);
    t->SetFiltered(true);
    const bool gol = t->IsEmpty();
    t->SetFilter(f);
    t->SetFiltered(fd);
    // The bookmark is used only after the old filter is back, since under the test filter the row
    // it marks may not be visible.
    if (t->BookmarkValid(b))
        t->GotoBookmark(b);
    t->EnableControls();
    return gol;
}

bool TFrmPromo::OnChooseClasaA(TDataSet *Rand, bool &MayClose)
{
    // Set before any check, so that every refusal below leaves the search open for another pick.
    MayClose = false;
    const int64_t cod = Rand->FieldByName("CODCLASEA")->AsLargeInt();
    if (cod < 1)
        return false;
    // Only classes at the lowest level may be chosen; one with a nonzero NRANALITICE is answered
    // with a message and writes nothing.
    if (Rand->FieldByName("NRANALITICE")->AsInteger() != 0)
    {
        MultiLangMsgDlg("Nu poti selecta o clasa care are subclase !", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    TDataSet *l = PromoDB->Promo1;
    if (!Valid(l, "CodClaseA = " + IntToStr(cod), !flgSelMulti, "CODCLASEA", cod))
        return false;
    // An empty table has no current row to rewrite, so even a single choice appends there.
    // Otherwise a multiple choice adds a row and a single one replaces the code in the current
    // row.
    if (flgSelMulti || l->IsEmpty())
        l->Append();
    else
        l->Edit();
    l->FieldByName("CODCLASEA")->SetAsLargeInt(cod);
    l->FieldByName("DENOBIECT")->SetAsString(Rand->FieldByName("DEN_CLASEA")->AsString());
    l->Post();
    // A multiple choice keeps the search open for the next pick; a single one ends with its first
    // accepted row.
    MayClose = !flgSelMulti;
    return true;
}

bool TFrmPromo::OnChooseClasaP(TDataSet *Rand, bool &MayClose)
{
    MayClose = false;
    // The code and the name are taken by position, so the class view must keep them as its first
    // two columns. Here only 0 counts as no class.
    const int64_t cod = Rand->Fields(0)->AsLargeInt();
    if (cod == 0)
        return false;
    TDataSet *t = PromoDB->PromoPart;
    if (!Valid(t, "CodClaseP = " + IntToStr(cod), !flgSelMulti, "CODCLASEP", cod))
        return false;
    if (flgSelMulti || t->IsEmpty())
        t->Append();
    else
        t->Edit();
    t->FieldByName("CODCLASEP")->SetAsLargeInt(cod);
    t->FieldByName("DENUMIRE")->SetAsString(Rand->Fields(1)->AsString());
    t->Post();
    MayClose = !flgSelMulti;
    return true;
}

bool TFrmPromo::OnChooseSub(TDataSet *Rand, bool &MayClose)
{
    MayClose = false;
    // Code and name are read by position, as for partner classes, so the order of the subunit
    // view's first two columns matters. Codes below 1 are refused.
    const int64_t cod = Rand->Fields(0)->AsLargeInt();
    if (cod < 1)
        return false;
    TDataSet *t = PromoDB->PromoSub;
    if (!Valid(t, "Subunitatea = " + IntToStr(cod), !flgSelMulti, "SUBUNITATEA", cod))
        return false;
    if (flgSelMulti || t->IsEmpty())
        t->Append();
    else
        t->Edit();
    t->FieldByName("SUBUNITATEA")->SetAsLargeInt(cod);
    t->FieldByName("DENUMIRE")->SetAsString(Rand->Fields(1)->AsString());
    t->Post();
    MayClose = !flgSelMulti;
    return true;
}

// Resolves the location, the fiscal code and the contact before it touches the partner row,
// because the duplicate test needs the final location. All values are then written in a single
// edit; only the choice among several contacts comes after the post, as it writes into the
// finished row.
bool TFrmPromo::OnChoosePart(TDataSet *Rand, bool &MayClose)
{
    MayClose = false;
    // FindField is used because the row may come without this column; then the partner counts as
    // not blocked.
    TField *blocat = Rand->FindField("Blocat");
    if (blocat && blocat->AsInteger() == 1)
    {
        MultiLangMsgDlg("Acest partener figureaza ca \"BLOCAT\" !", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    const int64_t part = Rand->FieldByName("CodPart")->AsLargeInt();
    if (part == 0)
        return false;
    TDataSet *t = PromoDB->PromoPart;
    // These flags steer the rest: single rewrites the current row, acelasi means that row already
    // holds this partner, so its details are kept as starting values, and toate is true while the
    // partner search is selecting all, when no further search may interrupt the run.
    const bool single = !flgSelMulti && !t->IsEmpty();
    const bool acelasi = single && t->FieldByName("PARTENER")->AsLargeInt() == part;
    const bool toate = DBPart && DBPart->ViewMic->InSelectAll;
    // the partner's locations: one is taken; of several the user chooses, or the whole partner (location 0)
    int64_t loc = acelasi ? t->FieldByName("CODLOCATIE")->AsLargeInt() : 0;
    String denLoc = acelasi ? t->FieldByName("DEN_SEDIU")->AsString() : String();
    if (TDataSet *l = VederePartener(DCLocatii, vpLocatii, part))
    {
        int n = 0;
        // Only real locations are counted; the row with code 0 stands for the whole partner. With
        // codes 0 and 14 the count is 1, so 14 is taken without asking. With none counted, loc
        // keeps its starting value.
        for (l->First(); !l->Eof(); l->Next())
            if (l->Fields(0)->AsLargeInt() != 0)
                ++n;
        auto ia = [&](TDataSet *d)
        {
            loc = d->Fields(0)->AsLargeInt();
            denLoc = d->Fields(1)->AsString();
        };
        if (n == 1)
        {
            // Steps past the rows with code 0. Since exactly one row has another code, the loop
            // stops on it.
            for (l->First(); !l->Eof() && l->Fields(0)->AsLargeInt() == 0; l->Next())
                ;
            ia(l);
        }
        else if (n > 1)
        {
            bool ales = false;
            // The view function is not called here, because VederePartener has already filled
            // DCLocatii. The handler writes into the locals by reference, and they are read as
            // soon as Cauta returns.
            if (!toate)
                Cauta(
                    DCLocatii, [] { return DBPart->ViewPromoOf; }, refCtrl,
                    [&](TDataSet *d, bool &inchide)
                    {
                        ia(d);
                        ales = inchide = true;
                        return true;
                    });
            // Reached when the user left without choosing, or when selecting all: the whole
            // partner is taken if its row exists. If it does not, loc and denLoc stay as they
            // were.
            if (!ales && l->Locate("CodAgenda", Variant(0LL), {}))
                ia(l);
        }
    }
    int64_t codFiscal = 0, persC = 0;
    String denFiscal, denPersC;
    if (acelasi)
    {
        codFiscal = t->FieldByName("CODFISCAL")->AsLargeInt();
        denFiscal = t->FieldByName("DEN_CODFISCAL")->AsString();
        persC = t->FieldByName("CODPERSC")->AsLargeInt();
        denPersC = t->FieldByName("DEN_PERSC")->AsString();
    }
    else
    {
        TField *cf = Rand->FindField("Cod_CodFiscal");
        const int64_t dorit = cf ? cf->AsLargeInt() : 0;
        if (TDataSet *q = VederePartener(DCCodFiscal, vpCoduriFiscale, part))
        {
            // The fiscal code named in the partner's own row is preferred, then the row with code
            // 0, then the first one. For example, with 12 wanted and only 0 and 5 present, 0 is
            // taken.
            if (!q->IsEmpty() && !q->Locate("COD_CODFISCAL", Variant(static_cast<long long>(dorit)), {}) &&
                !q->Locate("COD_CODFISCAL", Variant(0LL), {}))
                q->First();
            if (!q->IsEmpty())
            {
                codFiscal = q->FieldByName("COD_CODFISCAL")->AsLargeInt();
                denFiscal = q->FieldByName("CODFISCAL")->AsString();
            }
        }
        // A contact is filled in unasked only when the partner has exactly one; with several,
        // persC stays 0 and the question comes after the post.
        if (TDataSet *c = VederePartener(DCPersC, vpContacte, part); c && c->RecordCount() == 1)
        {
            c->First();
            persC = c->FieldByName("CODPERSC")->AsLargeInt();
            denPersC = c->FieldByName("NUME")->AsString() + " " + c->FieldByName("PRENUME")->AsString();
        }
    }
    // A partner may appear more than once as long as the locations differ, so the pair is tested.
    // Valid gets Single as false because its shortcut would compare the partner alone: changing a
    // row from partner 7, location 0 to location 3 must still be refused if another row holds 7
    // and 3.
    const bool valid = (acelasi && t->FieldByName("CODLOCATIE")->AsLargeInt() == loc) ||
                       Valid(t, "Partener = " + IntToStr(part) + " AND CodLocatie = " + IntToStr(loc), false,
                             "PARTENER", part);
    if (!valid)
        return false;
    if (!single)
        t->Append();
    else
        t->Edit();
    t->FieldByName("PARTENER")->SetAsLargeInt(part);
    t->FieldByName("DENUMIRE")->SetAsString(Rand->FieldByName("Den_Part")->AsString());
    t->FieldByName("CODLOCATIE")->SetAsLargeInt(loc);
    t->FieldByName("DEN_SEDIU")->SetAsString(denLoc);
    t->FieldByName("CODFISCAL")->SetAsLargeInt(codFiscal);
    t->FieldByName("DEN_CODFISCAL")->SetAsString(denFiscal);
    t->FieldByName("CODPERSC")->SetAsLargeInt(persC);
    t->FieldByName("DEN_PERSC")->SetAsString(denPersC);
    t->Post();
    // The search closes after the current row was rewritten and stays open after an append.
    MayClose = single;
    // no contact yet: of several the user chooses one
    if (t->FieldByName("CODPERSC")->AsLargeInt() == 0)
        if (TDataSet *c = VederePartener(DCPersC, vpContacte, part); c && !toate && c->RecordCount() > 1)
            CautaPartener(DCPersC, vpContacte, refCtrl);
    // The number of partner rows may just have changed, and the article selectors depend on there
    // being exactly one.
    SelArtDetaliiPartener();
    return true;
}

// Points the view of one kind of detail at a partner and returns its reopened dataset, or null if
// the connection has none. The connection is passed by reference, so the first call creates it in
// the caller's member and later calls reuse it. The next call with the same connection closes and
// reopens the dataset, so a caller must not count on its rows or its place after that.
TDataSet *TFrmPromo::VederePartener(TQlvDBDataConnection *&dc, int Fel, int64_t Part)
{
    // The current partner is set through a different call for each kind, and this has to come
    // before the dataset is opened below.
    if (Fel == vpLocatii)
        SetPartenerCurent_Locatii(Part);
    else if (Fel == vpCoduriFiscale)
        SetPartenerCurent_CF(Part);
    else
        SetPartenerCurent(Part);
    if (!dc)
    {
        TQlvDBDataViewInfo *v = nullptr;
        if (Fel == vpContacte)
        {
            TQlvDBModule::AllocModule(DBPersContact, &TDBPersContact::Make, Qlv32_MainSQLConnection);
            v = DBPersContact->ViewMicContactPart;
            // contacts are chosen here, not edited
            v->SetEditMode({eoView});
            v->SetEditClass(FindEditFormClass("TFrmPersContact"));
        }
        else
        {
            TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
            v = Fel == vpLocatii ? DBPart->ViewPromoOf : DBPart->ViewMicCodFisc;
        }
        dc = new TQlvDBDataConnection(this);
        // The view's tag is derived from the address of the new connection, which keeps the views
        // of different connections apart. The mask keeps the low 30 bits, so the value fits an int
        // and is not negative.
        dc->SetDataSet(v->GetView(int(intptr_t(dc) & 0x3FFFFFFF)));
    }
    // Done on every call and not only on creation, since the connection is kept while the partner
    // changes.
    if (Fel == vpContacte && DBPersContact)
        DBPersContact->SetIntVar(TDBPersContact::VarPartener, Part);
    TDataSet *d = dc->DataSet();
    if (!d)
        return nullptr;
    // reopened for this partner; the contacts, a filtered view, all of them
    d->Close();
    if (Fel == vpContacte && dc->Props())
        dc->Props()->SetSQLFilterText("1 = 1");
    d->Open();
    return d;
}

void TFrmPromo::CautaPartener(TQlvDBDataConnection *&dc, int Fel, TControl *Langa)
{
    TDataSet *t = PromoDB->PromoPart;
    // The view function gives null on purpose: the connection must already exist, made by
    // VederePartener for the right partner. With no connection Cauta returns without opening
    // anything.
    Cauta(
        dc, [] { return static_cast<TQlvDBDataViewInfo *>(nullptr); }, Langa,
        [this, t, Fel](TDataSet *d, bool &inchide)
        {
            // One choice is enough for each kind, so the search closes even when there is no
            // partner row to write into.
            inchide = true;
            if (t->IsEmpty())
                return false;
            if (Fel == vpLocatii)
            {
                t->Edit();
                t->FieldByName("CODLOCATIE")->SetAsLargeInt(d->Fields(0)->AsLargeInt());
                t->FieldByName("DEN_SEDIU")->SetAsString(d->Fields(1)->AsString());
                t->Post();
                return true;
            }
            return Fel == vpCoduriFiscale ? OnChooseCodFiscal(d, inchide) : OnChoosePersC(d, inchide);
        });
}

bool TFrmPromo::OnChooseCodFiscal(TDataSet *Rand, bool &MayClose)
{
    TDataSet *t = PromoDB->PromoPart;
    t->Edit();
    t->FieldByName("CODFISCAL")->SetAsLargeInt(Rand->FieldByName("COD_CODFISCAL")->AsLargeInt());
    t->FieldByName("DEN_CODFISCAL")->SetAsString(Rand->FieldByName("CodFiscal")->AsString());
    t->Post();
    MayClose = true;
    return true;
}

bool TFrmPromo::OnChoosePersC(TDataSet *Rand, bool &MayClose)
{
    TDataSet *t = PromoDB->PromoPart;
    t->Edit();
    t->FieldByName("CODPERSC")->SetAsLargeInt(Rand->FieldByName("CODPERSC")->AsLargeInt());
    t->FieldByName("DEN_PERSC")->SetAsString(Rand->FieldByName("Nume")->AsString() + " " +
                                             Rand->FieldByName("Prenume")->AsString());
    t->Post();
    MayClose = true;
    return true;
}

void TFrmPromo::Cauta(TQlvDBDataConnection *&dc, const std::function<TQlvDBDataViewInfo *()> &View, TControl *Langa,
                      const std::function<bool(TDataSet *, bool &)> &Alege, int Ident)
{
    // The view and its tag are asked for only when the connection is made; a later call with the
    // same connection ignores View and Ident. A caller whose view must differ each time has to
    // bring an empty connection, as ImportPromoClick does.
    if (!dc)
    {
        TQlvDBDataViewInfo *v = View();
        if (!v)
            return;
        dc = new TQlvDBDataConnection(this);
        dc->SetDataSet(v->GetView(Ident));
    }
    TQlvDBDataViewProps *p = dc->Props();
    if (!p)
        return;
    // The handler is replaced at each opening, because the connection is reused while the callers'
    // functions may refer to locals of their own call. Alege is copied into it. Its return value
    // is not used here; only the closing flag is passed on.
    p->OnChoose = [Alege](QChar &, TDataSet *d, bool &ok)
    {
        bool inchide = false;
        if (d)
            Alege(d, inchide);
        ok = inchide;
    };
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, Langa, -1, 0, 0);
}

void TFrmPromo::bAddPartClick() { AlegeParteneri(true, bAddPart); }

void TFrmPromo::LPartDocEditButtonClick()
{
    TField *f = LPartDoc->SelectedField();
    if (!f || !PromoDB)
        return;
    const String n = f->FieldName().toUpper();
    TDataSet *t = PromoDB->PromoPart;
    // The edit button works as a switch in this column: 0 becomes 1 and 1 becomes 0, posted at
    // once.
    if (n == "PRIORITAR")
    {
        if (t->IsEmpty())
            return;
        t->Edit();
        t->FieldByName("PRIORITAR")->SetAsInteger((t->FieldByName("PRIORITAR")->AsInteger() + 1) % 2);
        t->Post();
    }
    else if (n == "DENUMIRE")
        AlegeParteneri(false, LPartDoc);
    else if (n == "DEN_SEDIU" || n == "DEN_CODFISCAL" || n == "DEN_PERSC")
    {
        flgSelMulti = false;
        refCtrl = LPartDoc;
        // A pending edit is posted first, so that the partner read below is the stored one and the
        // choice starts a fresh edit.
        if (t->State() == dsEdit || t->State() == dsInsert)
            t->Post();
        const int64_t part = t->IsEmpty() ? 0 : t->FieldByName("PARTENER")->AsLargeInt();
        if (part <= 0)
            return;
        const int fel = n == "DEN_SEDIU" ? vpLocatii : n == "DEN_CODFISCAL" ? vpCoduriFiscale : vpContacte;
        // Bound as a reference to the member itself, so that the connection VederePartener creates
        // is kept for the next click.
        TQlvDBDataConnection *&dc = fel == vpLocatii ? DCLocatii : fel == vpCoduriFiscale ? DCCodFiscal : DCPersC;
        if (VederePartener(dc, fel, part))
            CautaPartener(dc, fel, LPartDoc);
    }
}

void TFrmPromo::AlegeParteneri(bool Multi, TControl *Langa)
{
    if (!PromoDB)
        return;
    // Remembered so that the location and contact searches that OnChoosePart opens appear beside
    // the same control.
    refCtrl = Langa;
    flgSelMulti = Multi;
    TDataSet *t = PromoDB->PromoPart;
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    try
    {
        // A promotion lists either partner classes or partners, according to this box. Each has
        // its own connection and its own OnChoose method.
        if (chkClaseP->Checked())
            Cauta(
                DCClasaP,
                []
                {
                    TQlvDBModule::AllocModule(DBNClasePart, &TDBNClasePart::Make, Qlv32_MainSQLConnection);
                    return DBNClasePart->ViewMic;
                },
                Langa, [this](TDataSet *d, bool &c) { return OnChooseClasaP(d, c); });
        else
            Cauta(
                DCPart,
                []
                {
                    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
                    DBPart->ViewMic->UseSelectAll = true;
                    return DBPart->ViewMic;
                },
                Langa, [this](TDataSet *d, bool &c) { return OnChoosePart(d, c); });
    }
    catch (...)
    {
        // The flag is cleared on failure too; left set, the next single choice would append a row
        // instead of rewriting the current one.
        flgSelMulti = false;
        throw;
    }
    flgSelMulti = false;
    // Repeated here because OnChooseClasaP, unlike OnChoosePart, does not refresh the article
    // selectors.
    SelArtDetaliiPartener();
}

void TFrmPromo::bAddSubClick() { AlegeSubunitati(true, bAddSub); }

void TFrmPromo::LSubDocEditButtonClick()
{
    TField *f = LSubDoc->SelectedField();
    if (f && f->FieldName().toUpper() == "DENUMIRE")
        AlegeSubunitati(false, LSubDoc);
}

void TFrmPromo::AlegeSubunitati(bool Multi, TControl *Langa)
{
    if (!PromoDB)
        return;
    // OnChooseSub reads this flag while the search is open, so it is set before the call and
    // cleared on both ways out.
    flgSelMulti = Multi;
    TDataSet *t = PromoDB->PromoSub;
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    try
    {
        Cauta(
            DCSub,
            []
            {
                TQlvDBModule::AllocModule(DBSubunit, &TDBSubunit::Make, Qlv32_MainSQLConnection);
                return DBSubunit->VSubAcces;
            },
            Langa, [this](TDataSet *d, bool &c) { return OnChooseSub(d, c); });
    }
    catch (...)
    {
        flgSelMulti = false;
        throw;
    }
    flgSelMulti = false;
}

void TFrmPromo::bAddArtClick() { SelArticole(true, bAddArt); }

void TFrmPromo::SelArtDetaliiPartener()
{
    // one partner row: the selectors work for it and its class; otherwise for none
    TDataSet *t = PromoDB ? PromoDB->PromoPart : nullptr;
    // With no row or with several, both values fall to 0, which also clears what an earlier single
    // partner left in the selectors.
    const bool unul = t && t->Active() && t->RecordCount() == 1;
    const int32_t part = unul ? int32_t(t->FieldByName("PARTENER")->AsLargeInt()) : 0;
    TField *clasa = unul ? t->FindField("CODCLASEP") : nullptr;
    for (TDocArticole *e : {DocArtObj, DocCadouObj})
        if (e && e->FSelArt)
        {
            e->FSelArt->CodPart = part;
            e->FSelArt->ClasaPart = clasa ? int32_t(clasa->AsLargeInt()) : 0;
        }
}

void TFrmPromo::chkClasePChanging(bool &AllowChange)
{
    if (!InEditare())
    {
        AllowChange = false;
        return;
    }
    TDataSet *t = PromoDB->PromoPart;
    if (t->IsEmpty())
        return;
    // The box still holds its old state here, so a checked box means that the rows about to be
    // deleted are classes.
    const String q = chkClaseP->Checked() ? "Aceasta operatiune presupune stergerea tuturor claselor de parteneri selectate"
                                          : "Aceasta operatiune presupune stergerea tuturor partenerilor selectati";
    if (MultiLangMsgDlg(q, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
    {
        AllowChange = false;
        return;
    }
    // The rows of the old kind must go before the box changes, since the same table serves both.
    // Deleting from the end repeats until nothing is left.
    for (t->Last(); !t->IsEmpty(); t->Last())
        t->Delete();
}

void TFrmPromo::ActiveazaCadouri()
{
    // Gifts belong to a condition line, so without any line their grid and buttons stay off, even
    // when the panel is visible.
    const bool e = PCadou->Visible() && PromoDB && !PromoDB->Promo1->IsEmpty();
    LArtCadou->SetEnabled(e);
    bAddCadou->SetEnabled(e);
    bDelCadou->SetEnabled(e);
}

void TFrmPromo::UmpleColoana(TQlvDBGrid *Grid, const String &Field, TControl *)
{
    if (!PromoDB)
        return;
    if (!InEditare())
    {
        const TPoint o = Grid->ClientToScreen(TPoint(0, 0));
        ShowTimeMessage(2, QlvDBDefNavigatorToolbar1->BtnEdit(), o.X, o.Y, 140, 70, faceStopMark);
        return;
    }
    const bool cadou = Grid == LArtCadou;
    TDataSet *t = cadou ? PromoDB->Promo1Cadou : PromoDB->Promo1;
    // Posted first, so that the value shown in the question and copied below is the one the user
    // just typed.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    if (t->IsEmpty())
        return;
    const String f = Field.toUpper();
    auto intreaba = [](const String &m)
    { return MultiLangMsgDlg(m, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes; };
    const String intrebare = "Completez valoarea curenta (%s) pe toata coloana?";
    const String valoare = t->FieldByName(f)->AsString();
    // A limit by series is not copied: the series are rows of a separate table tied to their line,
    // so the type alone would leave the other lines without any.
    if (f == "AUXLIMITA" && (t->RecordCount() < 2 || t->FieldByName("TIPLIMITA")->AsInteger() == 3))
        return;
    // These columns are copied after a question that shows the current value. The two price
    // columns below have questions of their own, and any other column is filled without asking.
    if ((f == "CANT" || f == "PROCDISC" || f == "AUXLIMITA" || f == "PEARTICOL") &&
        !intreaba(Format(intrebare, {valoare})))
        return;
    if ((f == "CANT" || f == "PROCDISC") && t->RecordCount() < 2)
        return;
    if (f == "PRET" && !intreaba("Recalculez din pretul cu amanuntul pe toata coloana"))
        return;
    if (f == "PRETAMANUNT" && !intreaba("Recalculez Pretul cu amanunt = Pret+TVA pe toata coloana?"))
        return;
    // what the current row gives to all (a stock limit with its date or days, so every line holds what it shows)
    const std::vector<String> campuri =
        f == "AUXLIMITA" ? std::vector<String>{"TIPLIMITA", "AUXLIMITA", "TG_MAX", "ZILE_EXP"}
                         : std::vector<String>{f};
    // The values are read before the loop, because the loop moves the current row. They are kept
    // as variants, so each field gets back its own type.
    std::vector<Variant> valori;
    for (const String &c : campuri)
        valori.push_back(t->FieldByName(c)->Value());
    const TBookmark b = t->GetBookmark();
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next())
    {
        t->Edit();
        // The price columns are not copied from the current row; each line is worked out from its
        // own figures. With PROCTVA 19, a PRETAMANUNT of 119 gives a PRET of 100, and filling the
        // other column turns 100 back into 119.
        if (f == "PRET")
            t->FieldByName("PRET")->SetAsFloat(t->FieldByName("PRETAMANUNT")->AsFloat() /
                                                (1 + t->FieldByName("PROCTVA")->AsFloat() / 100));
        else if (f == "PRETAMANUNT")
            t->FieldByName("PRETAMANUNT")->SetAsFloat(t->FieldByName("PRET")->AsFloat() *
                                                       (1 + t->FieldByName("PROCTVA")->AsFloat() / 100));
        else
            for (size_t i = 0; i < campuri.size(); ++i)
                t->FieldByName(campuri[i])->SetValue(valori[i]);
        // CODARTICOL has to follow the switch on every line: 0 clears it, anything else looks up
        // the article of that line's object. When the lookup finds nothing, CODARTICOL is left as
        // it was.
        if (f == "PEARTICOL")
        {
            if (t->FieldByName("PEARTICOL")->AsInteger() == 0)
                t->FieldByName("CODARTICOL")->SetAsInteger(0);
            else
            {
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(NVLConnection(nullptr));
                q.SetSQLText("SELECT codarticol FROM <OWNER>.nartobj WHERE codobiect = :c");
                q.ParamByName("c").SetAsLargeInt(t->FieldByName("CODOBIECT")->AsLargeInt());
                q.Open();
                if (!q.Eof())
                    t->FieldByName("CODARTICOL")->SetAsLargeInt(q.Fields(0)->AsLargeInt());
            }
        }
        t->Post();
    }
    t->GotoBookmark(b);
    t->EnableControls();
}

void TFrmPromo::SelLimitaStoc(bool Cadou, TControl *Ctrl)
{
    if (!PromoDB)
        return;
    TDataSource *ds = Cadou ? DSPromo1Cadou : DsPromo1;
    TDataSet *t = ds->DataSet(), *ser = Cadou ? PromoDB->Promo1CadouSer : PromoDB->Promo1Ser;
    if (!t || t->IsEmpty())
        return;
    if (TQlvDataPanelFrm *p = TQlvDataPanelFrm::GetForm())
        p->ClearInfo();
    TQlvListDlg d(this);
    d.SetCaption("Tip limita stoc");
    // The position in the list is the code stored in TIPLIMITA, 0 to 3, so the entries must stay
    // unsorted and in this order. The series entry comes last, so leaving it out for tag 75 does
    // not shift the others.
    d.SetSorted(false);
    d.GridFont()->SetStyle({fsBold});
    d.Add("Stoc disponibil", nullptr);
    d.Add("Data expirare", nullptr);
    d.Add("Zile pana la expirare", nullptr);
    if (PromoDB->Tag() != 75)
        d.Add("Serie", nullptr);
    d.SetSelectedIndex(t->FieldByName("TIPLIMITA")->AsInteger());
    int alegere = d.Execute(Ctrl);
    // Leaving the list without a choice returns before the line is put into edit, so nothing
    // changes.
    if (alegere < 0)
        return;
    t->Edit();
    if (alegere == 1)
    {
        TQlvDataPanelFrm::Execute(this, ds, "TG_MAX", "TG", nullptr, Width() / 2, Height() / 2, Name(), nullptr, false,
                                  false, false, String(), nullptr, false);
        // The panel works on the same row and may leave it posted, so the edit state is taken up
        // again before writing.
        if (t->State() != dsEdit && t->State() != dsInsert)
            t->Edit();
        const String tg = t->FieldByName("TG_MAX")->AsString();
        // An untouched date mask reads as blanks and dots and counts as no date. Then the choice
        // falls back to 0. A date such as 31.12.2030 gives the text "Data expirare <= 31.12.2030",
        // the same form the import query builds.
        if (!tg.trimmed().isEmpty() && tg != "  .  .    ")
        {
            t->FieldByName("TIPLIMITA")->SetAsInteger(1);
            t->FieldByName("AUXLIMITA")->SetAsString("Data expirare <= " + tg);
        }
        else
            alegere = 0;
    }
    else if (alegere == 2)
    {
        TQlvDataPanelFrm::Execute(this, ds, "ZILE_EXP", "Zile", nullptr, Width() / 2, Height() / 2, Name(), nullptr,
                                  false, false, false, String(), nullptr, false);
        if (t->State() != dsEdit && t->State() != dsInsert)
            t->Edit();
        // Fewer than one day is no limit and falls back to 0; 30 days give "Zile expirare <= 30".
        if (t->FieldByName("ZILE_EXP")->AsInteger() < 1)
            alegere = 0;
        else
        {
            t->FieldByName("TIPLIMITA")->SetAsInteger(2);
            t->FieldByName("AUXLIMITA")->SetAsString("Zile expirare <= " + t->FieldByName("ZILE_EXP")->AsString());
        }
    }
    else if (alegere == 3)
    {
        {
            TESelSeriiPromo s(ser, t->FieldByName("CODOBIECT")->AsLargeInt());
            s.ShowModal();
        }
        // The last series may still be in edit when the dialog closes. It is posted before the
        // emptiness test, which decides between a series limit and the fallback.
        if (ser->State() == dsEdit || ser->State() == dsInsert)
            ser->Post();
        if (t->State() != dsEdit && t->State() != dsInsert)
            t->Edit();
        if (ser->IsEmpty())
            alegere = 0;
        else
        {
            t->FieldByName("TIPLIMITA")->SetAsInteger(3);
            t->FieldByName("AUXLIMITA")->SetAsString("Serie");
        }
    }
    // Serves both the direct choice of available stock and every fallback above, so it must stay
    // after all the branches.
    if (alegere == 0)
    {
        t->FieldByName("TIPLIMITA")->SetAsInteger(0);
        t->FieldByName("AUXLIMITA")->SetAsString("Stoc disponibil");
    }
    t->Post();
}

void TFrmPromo::ImportPromoClick()
{
    if (!PromoDB || !PerioadaOK())
        return;
    // The import view is built from these two kinds, so they are set from the header before
    // Make_Sql_Views, and that runs before the search opens.
    PromoDB->TipPromo = H("TIPPROMOTIE");
    PromoDB->TipCond = H("TIPCONDITIE");
    PromoDB->Make_Sql_Views(PromoDB->ViewMicImport);
    // a connection of its own each time: the import view's filter follows the kinds of the moment
    TQlvDBDataConnection *dc = nullptr;
    int64_t ales = 0;
    const int tip = int(PromoDB->Tag());
    Cauta(
        dc,
        []
        {
            // the connection releases the use it takes of the module
            TQlvDBModule::AllocModule(PromoDB, &TPromoDB::Make, Qlv32_MainSQLConnection);
            return PromoDB->ViewMicImport;
        },
        bPreluare,
        [&ales](TDataSet *d, bool &c)
        {
            ales = d->Fields(0)->AsLargeInt();
            c = true;
            return true;
        },
        tip);
    // The connection is released before the import starts; only the chosen code is carried over,
    // and 0 means that nothing was chosen.
    if (dc)
    {
        dc->ReleaseDataConnection();
        delete dc;
    }
    if (ales != 0)
        ImportaPromotie(ales);
}

// Appends the condition lines of the chosen promotion, with their series, after the lines already
// present. Its partners, subunits, thresholds and gifts are not read.
void TFrmPromo::ImportaPromotie(int64_t CodPromo)
{
    TDataSet *l = PromoDB->Promo1, *ser = PromoDB->Promo1Ser;
    flgFromImport = true;
    l->DisableControls();
    PromoDB->Promo1Cadou->DisableControls();
    const String cast = Quelvar_POSTGRES ? "::varchar" : "";
    // the unit table keeps the parity as its ratio; a line without a unit counts one
    const String par = "COALESCE(NULLIF(U.Raport, 0), 1)";
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(nullptr));
        // The stored quantity is divided by the unit's ratio and the prices are multiplied by it,
        // so the line's value stays the same. With ratio 12, a stored quantity of 24 at 1.5
        // becomes 2 at 18, and both make 36. The CASE rebuilds the limit text in the wording
        // SelLimitaStoc writes.
        q.SetSQLText(
            "SELECT\n  P1.CodPromo1, P1.CodObiect, P1.UMSec, P1.Cant/ " + par + " Cant, P1.Pret * " + par + " Pret, "
            "P1.PretAmanunt * " + par + " PretAmanunt,\n  P1.ProcDisc, P1.ZileC, P1.TipLimita, P1.TG_Max, P1.Zile_Exp, "
            "P1.GrupaPret,\n  OBJ.Denumire DenObiect, U.Den_UM1 DenUM, " + par + " Paritate,\n  CASE\n    WHEN P1.TipLimita = 3 "
            "THEN 'Serie'\n    WHEN P1.TipLimita = 2 THEN 'Zile expirare <= '||P1.Zile_Exp\n    WHEN P1.TipLimita = 1 "
            "THEN 'Data expirare <= '||To_Char(P1.TG_Max,'dd.mm.yyyy')\n    ELSE 'Stoc disponibil'\n  END" + cast +
            " AuxLimita,\n  CASE\n    WHEN EXISTS (SELECT AO.CODATROBJ FROM <owner>.NATROBJ AO WHERE AO.CodObiect = "
            "P1.CodObiect) THEN 1\n    ELSE 0\n  END ObjCuAtrib\nFROM <owner>.PROMO1 P1\n  LEFT JOIN <owner>.NARTOBJ OBJ "
            "ON Obj.CodObiect = P1.CodObiect\n  LEFT JOIN <owner>.NUM1 U      ON U.CodUM1 = P1.UMSec\nWHERE P1.CodPromo =  " +
            IntToStr(CodPromo) + "\nORDER BY P1.CodPromo1 Asc ");
        q.Open();
        for (; !q.Eof(); q.Next())
        {
            l->Append();
            OldArt = q.FieldByName("CODOBIECT")->AsLargeInt();
            for (const char *c : {"CODOBIECT", "DENOBIECT", "UMSEC", "DENUM"})
                l->FieldByName(c)->SetValue(q.FieldByName(c)->Value());
            l->FieldByName("PARITATE")->SetAsFloat(q.FieldByName("PARITATE")->IsNull() ? 1 : q.FieldByName("PARITATE")->AsFloat());
            // An absent value is cleared and stays null in the new line. The others travel as
            // text, so the query's column types need not match those of the table.
            for (const char *c : {"CANT", "PRET", "PRETAMANUNT", "PROCDISC", "ZILEC", "TIPLIMITA", "TG_MAX", "ZILE_EXP",
                                  "GRUPAPRET", "AUXLIMITA", "OBJCUATRIB"})
                if (q.FieldByName(c)->IsNull())
                    l->FieldByName(c)->Clear();
                else
                    l->FieldByName(c)->SetAsString(q.FieldByName(c)->AsString());
            l->Post();
            // Called between posting the line and adding its series, so that the detail tables
            // stand on the new line before ser is appended to.
            PromoDB->Promo1AfterScroll();
            // Series are copied only for limit type 3. They are found by the source line's
            // CODPROMO1 and not by the code of the new line.
            if (q.FieldByName("TIPLIMITA")->AsInteger() == 3)
            {
                TQlvDBSQLTable s(nullptr);
                s.SetConnection(NVLConnection(nullptr));
                s.SetSQLText("SELECT SERIE\nFROM <owner>.PROMO1SER\nWHERE CodPromo1 =  " +
                             IntToStr(q.FieldByName("CODPROMO1")->AsLargeInt()) + "\nORDER BY CodPromo1Ser Asc ");
                s.Open();
                for (; !s.Eof(); s.Next())
                {
                    ser->Append();
                    ser->FieldByName("SERIE")->SetAsString(s.Fields(0)->AsString());
                    ser->Post();
                }
            }
        }
    }
    catch (...)
    {
        // A failed import restores the flag and the grids and then passes the error on; the lines
        // posted before the failure stay in the table.
        flgFromImport = false;
        l->EnableControls();
        PromoDB->Promo1Cadou->EnableControls();
        ActiveazaCadouri();
        throw;
    }
    flgFromImport = false;
    l->EnableControls();
    PromoDB->Promo1Cadou->EnableControls();
    // The first imported line may have ended an empty list, so the gift controls are set again.
    ActiveazaCadouri();
}
