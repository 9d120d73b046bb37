// The translations of article names: the article list (objects with translations, valid at the working month),
// the session's copy of the translations filtered to the current article, languages added and removed per
// article, the server's automatic translation and the save of what the session changed.
#include "documents/sales-commands/ObjTradFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/Lista.h"
#include "lists/ListUtils.h"
#include "lists/QlvDocLst.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NLimbaDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>

// Edits article-name translations through two client-side datasets: ArticoleST lists the articles
// and LangTradST holds the rows of TMP_OBJTRAD, filtered to the current article. Edits wait in the
// cached updates until AplicaModificari writes them to TMP_OBJTRAD, so it must run before a server
// step that depends on that table; PKG_LIMBA.SAVE_OBJTRAD then completes the save. STATUS, the
// count of translations per article, is kept up to date in the list by the form itself. Data is
// loaded by DoShow, or by GetTraduceri before the form is shown.
TFrmObjTrad *FrmObjTrad = nullptr;

namespace
{
TQlvGlassButton *Buton(TFrmObjTrad *f, TWinControl *p, const char *Nume, const String &Caption, int L, int T, int W,
                       std::function<void()> Click)
{
    // The form owns the button whatever panel it sits on, so it is freed together with the form.
    auto *b = new TQlvGlassButton(f);
    b->SetName(Nume);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 28);
    b->OnClick = [c = std::move(Click)](TObject *) { c(); };
    return b;
}

TPanel *Panou(TFrmObjTrad *f, TWinControl *p, const char *Nume, TAlign Al, int H)
{
    auto *x = new TPanel(f);
    x->SetName(Nume);
    x->SetParent(p);
    // Naming a VCL panel can also set its caption, so the caption is emptied after the name is
    // given.
    x->SetCaption(String());
    x->SetHeight(H);
    x->SetAlign(Al);
    return x;
}

TQlvDBColumn *Coloana(TQlvDBGrid *g, const char *Camp, const char *Titlu, int W, bool ReadOnly)
{
    auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Add());
    c->SetFieldName(Camp);
    c->Title()->SetCaption(Titlu);
    c->SetWidth(W);
    c->SetReadOnly(ReadOnly);
    return c;
}

bool Deschis(TDataSet *d)
{
    return d && d->Active();
}

void PostDaca(TDataSet *d)
{
    // A null, closed or merely browsed dataset is left alone, so callers can use this without
    // testing the state first.
    if (Deschis(d) && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

void ProcFaraParametri(const char *Nume)
{
    qlvtools::CallProc(Nume, {});
}
} // namespace

TFrmObjTrad::TFrmObjTrad(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmObjTrad");
    CreateTitleBar();
    SetCaption("Traduceri denumiri articole");
    SetBounds(40, 40, 960, 640);

    PTop = Panou(this, this, "PTop", alTop, 40);
    BTrad = Buton(this, PTop, "BTrad", "&Situatie traduceri", 4, 6, 120, [this] { BTradClick(); });
    BOK = Buton(this, PTop, "BOK", "Salve&z", 130, 6, 80, [this] { BOKClick(); });
    BCancel = Buton(this, PTop, "BCancel", "&Renunt", 214, 6, 80, [this] { BCancelClick(); });
    bTradAuto = Buton(this, PTop, "bTradAuto", "Traducere automata articole &fara traduceri  ", 300, 6, 280,
                      [this] { bTradAutoClick(); });
    bTradAutoFull = Buton(this, PTop, "bTradAutoFull", "Traducere automata articole &cu si fara traduceri  ", 584, 6,
                          330, [this] { bTradAutoFullClick(); });

    PArticole = Panou(this, this, "PArticole", alClient, 300);
    PTraduceri = Panou(this, this, "PTraduceri", alBottom, 280);
    auto *split = new TSplitter(this);
    split->SetName("Splitter1");
    split->SetParent(this);
    split->SetAlign(alBottom);
    // just above the translations, which it resizes
    split->SetBounds(0, PTraduceri->Top() - 4, ClientWidth(), 4);

    ArticoleDS = new TQlvDBDataSource(this);
    ArticoleDS->SetName("ArticoleDS");
    static_cast<TQlvDBDataSource *>(ArticoleDS)->SetOnRecordChanged([this](TObject *) { ArticoleDSRecordChanged(); });
    gArt = new TQlvDBGrid(this);
    gArt->SetName("gArt");
    gArt->SetParent(PArticole);
    gArt->SetBounds(4, 4, 820, 290);
    gArt->SetDataSource(ArticoleDS);
    gArt->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect,
                      dgAlwaysShowSelection});
    gArt->SetReadOnly(true);
    Coloana(gArt, "DENUMIRE", "Articol", 520, true);
    Coloana(gArt, "STATUS", "Traduceri", 100, true);
    Coloana(gArt, "TRADAUTO", "Traducere automata", 140, true)->CheckMarkColor = clBlack;
    bAddOneTrad = Buton(this, PArticole, "bAddOneTrad", "+", 830, 4, 40, [this] { bAddOneTradClick(); });
    bDelOneTrad = Buton(this, PArticole, "bDelOneTrad", "-", 830, 36, 40, [this] { bDelOneTradClick(); });
    bAddAllTrad = Buton(this, PArticole, "bAddAllTrad", "+", 830, 68, 40, [this] { bAddAllTradClick(); });

    LangTradST = new TQlvDBSQLTable(this);
    LangTradST->SetName("LangTradST");
    LangTradST->SetCachedUpdates(true);
    // the session's copy has no key of its own: its rows are told apart by the translation code
    LangTradST->UpdateOptions().UpdateTableName = "TMP_OBJTRAD";
    LangTradST->UpdateOptions().KeyFields = "CODNARTOBJTRAD";
    LangTradDS = new TQlvDBDataSource(this);
    LangTradDS->SetName("LangTradDS");
    LangTradDS->SetDataSet(LangTradST);
    GLangTrad = new TQlvDBGrid(this);
    GLangTrad->SetName("GLangTrad");
    GLangTrad->SetParent(PTraduceri);
    GLangTrad->SetBounds(4, 4, 480, 270);
    GLangTrad->SetDataSource(LangTradDS);
    TQlvDBColumn *limba = Coloana(GLangTrad, "CODLIMBA", "Limba", 160, true);
    Coloana(GLangTrad, "DENUMIRETRAD", "Traducere", 300, false);
    BAddLimba = Buton(this, PTraduceri, "BAddLimba", "+", 488, 4, 40, [this] { BAddLimbaClick(); });
    BDelLimba = Buton(this, PTraduceri, "BDelLimba", "-", 488, 36, 40, [this] { BDelLimbaClick(); });
    // The memos share the data source of the grid, so they show and edit the translation row
    // selected there.
    auto memo = [this](const char *Nume, const char *Titlu, const char *Camp, int L)
    {
        auto *e = new TLabel(this);
        e->SetName(String("L") + Nume);
        e->SetParent(PTraduceri);
        e->SetCaption(Titlu);
        e->SetBounds(L, 4, 160, 16);
        auto *m = new TQlvDBActiveMemo(this);
        m->SetName(Nume);
        m->SetParent(PTraduceri);
        m->SetBounds(L, 22, 170, 250);
        m->SetDataSource(LangTradDS);
        m->SetDataField(Camp);
        return m;
    };
    mDescriere = memo("mDescriere", "Descriere", "DESCRIERE", 534);
    mAvertizare = memo("mAvertizare", "Avertizare", "AVERTIZARE", 710);

    DCLimba = new TCardLookup<TDBLimba>(
        this, "DCLimba", DBLimba, &TDBLimba::Make, [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TDBLimba *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmLimba(o); });
    // The row stores the language code while the grid shows its name through DCLimba. The column
    // is read-only: a row gets its language in OnSelectLimba, when it is added.
    limba->SetQlvButtonStyle(cbsLookupOnly);
    limba->SetLookupField("CODLIMBA");
    limba->SetLookupDisplay("DENLIMBA");
    limba->SetLookupSource(DCLimba);

    LangTradST->SetConnection(Qlv32_MainSQLConnection);
    // The query is only set here; GetLangTrad opens it after the server has been asked to fill the
    // table.
    LangTradST->SetSQLText("SELECT * FROM TMP_ObjTrad");
    SelArt = std::make_unique<TSelectArtObj>(tavJoined);
    SelLimba = std::make_unique<TSelectLimba>();
}

TFrmObjTrad::~TFrmObjTrad()
{
    if (FrmObjTrad == this)
        FrmObjTrad = nullptr;
}

int64_t TFrmObjTrad::ArticolCurent() const
{
    // 0 stands for no current article; callers compare with 0 instead of testing the list
    // themselves.
    return Deschis(ArticoleST) && !ArticoleST->IsEmpty() ? ArticoleST->FieldByName("CODOBIECT")->AsLargeInt() : 0;
}

void TFrmObjTrad::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // The panel's present height is the default when no height has been saved.
    PTraduceri->SetHeight(LoadInteger("PTraduceri_Height", PTraduceri->Height()));
}

void TFrmObjTrad::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("PTraduceri_Height", PTraduceri->Height(), -1);
}

// ---- loading ----

void TFrmObjTrad::GetArticole()
{
    // The list is detached while it is rebuilt, so the data source does not follow a dataset being
    // closed and reopened; it is attached again after the fields are made editable.
    ArticoleDS->SetDataSet(nullptr);
    if (!ArticoleST)
    {
        ArticoleST = new TQlvDBSQLTable(this);
        ArticoleST->SetName("ArticoleST");
        // Cached updates keep the added articles and changed counts in memory; nothing here
        // applies them to the server.
        ArticoleST->SetCachedUpdates(true);
    }
    ArticoleST->Close();
    const TAnLuna lucru = fg_AnLuna_Lucru();
    // Months are numbered year * 12 + month, so March 2024 is 24291. For each article the query
    // takes the NART1 row with the latest start up to that number: of the starts 24280, 24290 and
    // 24300 it picks 24290. An article whose first start is later is not listed. COUNT(*) gives
    // the number of translations because the join keeps that one start per article.
    const String luna = IntToStr(int64_t(lucru.An) * 12 + lucru.Luna);
    ArticoleST->SetConnection(Qlv32_MainSQLConnection);
    ArticoleST->SetSQLText(
        "SELECT O.CODOBIECT, O.DENUMIRE, COALESCE(O.TRADUCARTGENERIC, 0) AS TRADAUTO, COUNT(*) AS STATUS\n"
        "FROM <OWNER>.NARTOBJTRAD T, <OWNER>.NARTOBJ O, <OWNER>.NART A, <OWNER>.NART1 A1\n"
        "WHERE T.CODOBIECT = O.CODOBIECT AND A.CODARTICOL = O.CODARTICOL AND A1.CODARTICOL = A.CODARTICOL\n"
        "  AND A1.ANSTART * 12 + A1.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM <OWNER>.NART1 X\n"
        "    WHERE X.CODARTICOL = A.CODARTICOL AND X.ANSTART * 12 + X.LUNASTART <= " +
        luna +
        ")\n"
        "GROUP BY O.CODOBIECT, O.DENUMIRE, COALESCE(O.TRADUCARTGENERIC, 0)\n"
        "ORDER BY O.DENUMIRE, O.CODOBIECT");
    ArticoleST->Open();
    // the list lives in the client's cache: its counts and the articles added are edited there
    for (int i = 0; i < ArticoleST->FieldCount(); ++i)
        ArticoleST->Fields(i)->SetReadOnly(false);
    ArticoleDS->SetDataSet(ArticoleST);
    // The name column gets what remains after 270 pixels for the others: a client width of 800
    // gives 530, and below 390 it stays at 120.
    if (gArt->Columns()->Count() > 0)
        gArt->Columns()->Items(0)->SetWidth(std::max(120, gArt->ClientWidth() - 270));
}

void TFrmObjTrad::GetLangTrad()
{
    // The error text is kept so that the message appears after the inner block has ended and ceas
    // is destroyed.
    String eroare;
    {
        THourGlass ceas;
        try
        {
            ProcFaraParametri("PKG_LIMBA.LOAD_OBJTRAD");
        }
        catch (const Exception &e)
        {
            eroare = e.Message();
        }
        // Reopening reads what TMP_ObjTrad holds now, even when the load failed, so the grid still
        // has an open dataset behind it.
        LangTradST->Close();
        LangTradST->Open();
        // Rows added by the user are numbered downwards from -1 again after each load.
        FCheieNoua = -1;
    }
    // The filter has to be set again for the current article, since the table was just reopened.
    ArticoleDSRecordChanged();
    if (!eroare.isEmpty())
        MultiLangMsgDlg(Format("Eroare la incarcarea traducerilor din baza de date:##%s", {eroare}), "Eroare!", mtError,
                        taCenter, {mbOK}, mbOK, 0);
}

void TFrmObjTrad::DoShow()
{
    TQlvDBEditForm::DoShow();
    gArt->InitConfig(Name(), "gArt", "?");
    GLangTrad->InitConfig(Name(), "GLangTrad", "?");
    // the languages' names for the translations grid
    DCLimba->EnsureConnected();
    // GetTraduceri has already loaded both datasets and placed the cursor on the requested
    // article; loading again here would lose that position.
    if (!FromDocument)
    {
        GetArticole();
        GetLangTrad();
        ArticoleST->First();
    }
    ButoaneArticol();
}

void TFrmObjTrad::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    // The data source lets go of the list before it is deleted. With the pointer set to null,
    // Deschis reports the list as closed and GetArticole can create a new one.
    ArticoleDS->SetDataSet(nullptr);
    delete ArticoleST;
    ArticoleST = nullptr;
}

void TFrmObjTrad::ButoaneArticol()
{
    // Adding or removing a language needs an article with a positive code, while removing an
    // article only needs a row in the list.
    const bool art = ArticolCurent() > 0;
    BAddLimba->SetEnabled(art);
    BDelLimba->SetEnabled(art);
    bDelOneTrad->SetEnabled(Deschis(ArticoleST) && !ArticoleST->IsEmpty());
}

void TFrmObjTrad::FiltreazaTraduceri(int64_t CodObiect)
{
    if (!Deschis(LangTradST))
        return;
    // The row being edited belongs to the article shown so far, so it is posted before the filter
    // moves to another one.
    PostDaca(LangTradST);
    LangTradST->SetFilter("CodObiect = " + IntToStr(CodObiect));
    LangTradST->SetFiltered(true);
}

void TFrmObjTrad::ArticoleDSRecordChanged()
{
    // With an empty list the filter is set to code 0. This method only turns the language buttons
    // off; turning them on is the work of ButoaneArticol.
    if (Deschis(ArticoleST) && !ArticoleST->IsEmpty())
        FiltreazaTraduceri(ArticolCurent());
    else
    {
        FiltreazaTraduceri(0);
        BAddLimba->SetEnabled(false);
        BDelLimba->SetEnabled(false);
    }
}

void TFrmObjTrad::AplicaModificari()
{
    if (!Deschis(LangTradST))
        return;
    // A row still being edited is not yet among the cached changes, so it is posted first.
    PostDaca(LangTradST);
    // a change the copy refused is not silently dropped: the caller reports the server's words and the work stays
    String motiv;
    LangTradST->OnReconcileError = [&motiv](TDataSet *, EDBEngineError &E, TUpdateKind, TReconcileAction &Action)
    {
        motiv = E.Message();
        Action = raAbort;
    };
    // The 0 means that no error is tolerated: applying stops at the first refused row, whose
    // message the handler has stored in motiv.
    const int erori = LangTradST->ApplyUpdates(0);
    // The handler refers to a local variable, so it is detached before the method goes on.
    LangTradST->OnReconcileError = nullptr;
    if (erori > 0)
        throw Exception(motiv.isEmpty() ? String("Traducerile modificate nu au putut fi scrise in tabela de lucru")
                                        : motiv);
    // The change log is cleared only after every row was accepted. After the exception above the
    // changes are still pending, and a later call sends them again.
    LangTradST->CommitUpdates();
}

void TFrmObjTrad::SeteazaStatus(int Delta)
{
    if (!Deschis(ArticoleST) || ArticoleST->IsEmpty())
        return;
    // The change goes to the current list row, so callers must still be on the article whose
    // translations changed: with two translations, adding a third takes STATUS from 2 to 3.
    ArticoleST->Edit();
    TField *s = ArticoleST->FieldByName("STATUS");
    s->SetAsInteger(s->AsInteger() + Delta);
    ArticoleST->Post();
}

// ---- articles ----

void TFrmObjTrad::bAddOneTradClick()
{
    SelArt->Execute(QChar('\r'), bAddOneTrad, false, true,
                    [this](TDataSet *a)
                    {
                        // FromSelectAll is read when the selector calls back, and it silences the
                        // message about articles already in the list.
                        if (a)
                            OnSelectArt(a, SelArt->FromSelectAll);
                    });
    // The first article added to an empty list makes the disabled buttons usable.
    ButoaneArticol();
}

void TFrmObjTrad::OnSelectArt(TDataSet *Ales, bool FromSelectAll)
{
    if (!Deschis(ArticoleST))
        return;
    const int64_t cod = Ales->FieldByName("CodObiect")->AsLargeInt();
    ArticoleST->DisableControls();
    // The destructor enables the controls again on every way out, including the early return for a
    // duplicate and an exception.
    struct TElibereaza
    {
        TDataSet *D;
        ~TElibereaza() { D->EnableControls(); }
    } elibereaza{ArticoleST};
    // Locate also moves to the row it finds, so an article chosen twice becomes the current one
    // instead of being added again.
    if (ArticoleST->Locate("CODOBIECT", Variant(cod)))
    {
        if (!FromSelectAll)
            MultiLangMsgDlg("Articolul selectat se gaseste in lista!'", String(), mtInformation, taCenter, {mbOK},
                            mbOK, 0);
        return;
    }
    // The selector's dataset may lack this field; the option is then read from the article's own
    // record.
    TField *auto_ = Ales->FindField("TraducArtGeneric");
    const int64_t tradAuto =
        auto_ ? auto_->AsLargeInt()
              : qlvtools::OpenSql("SELECT COALESCE(TRADUCARTGENERIC, 0) FROM <OWNER>.NARTOBJ WHERE CODOBIECT = " +
                                  IntToStr(cod))
                    ->Fields(0)
                    ->AsLargeInt();
    TField *den = Ales->FindField("DenObiect");
    try
    {
        ArticoleST->Append();
        ArticoleST->FieldByName("CODOBIECT")->SetAsLargeInt(cod);
        ArticoleST->FieldByName("DENUMIRE")->SetAsString(den ? den->AsString() : String());
        ArticoleST->FieldByName("TRADAUTO")->SetAsLargeInt(tradAuto);
        // The count starts at 0 and rises as OnSelectLimba adds languages.
        ArticoleST->FieldByName("STATUS")->SetAsInteger(0);
        ArticoleST->Post();
    }
    catch (const EDatabaseError &)
    {
        // a row the list cannot take is left out
        ArticoleST->Cancel();
    }
}

void TFrmObjTrad::bAddAllTradClick()
{
    if (MultiLangMsgDlg("Adaug toate articolele cu optiunea de Traducere automata si cu denumire netradusa?", "Atentie",
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes)
        AdaugaToate();
}

void TFrmObjTrad::AdaugaToate()
{
    if (!Deschis(ArticoleST))
        return;
    // The query below looks for articles without rows in TMP_OBJTRAD. Pending changes must be
    // there first, or an article whose first translation was just typed would still count as
    // untranslated.
    AplicaModificari();
    auto q = qlvtools::OpenSql("SELECT O.CODOBIECT, O.DENUMIRE FROM <OWNER>.NARTOBJ O WHERE COALESCE(O.TRADUCARTGENERIC, "
                               "0) = 1 AND NOT EXISTS (SELECT 1 FROM TMP_OBJTRAD T WHERE T.CODOBIECT = O.CODOBIECT) "
                               "ORDER BY O.DENUMIRE, O.CODOBIECT");
    // Remembered because the loop moves the cursor. For an empty list it is 0, which normally
    // finds nothing afterwards, so the cursor goes to the first row.
    const int64_t curent = ArticolCurent();
    ArticoleST->DisableControls();
    struct TElibereaza
    {
        TDataSet *D;
        ~TElibereaza() { D->EnableControls(); }
    } elibereaza{ArticoleST};
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t cod = q->Fields(0)->AsLargeInt();
        // An article listed with STATUS 0 has no row in TMP_OBJTRAD, so the query returns it
        // although it is already in the list.
        if (ArticoleST->Locate("CODOBIECT", Variant(cod)))
            continue;
        try
        {
            ArticoleST->Append();
            ArticoleST->FieldByName("CODOBIECT")->SetAsLargeInt(cod);
            ArticoleST->FieldByName("DENUMIRE")->SetAsString(q->Fields(1)->AsString());
            ArticoleST->FieldByName("TRADAUTO")->SetAsInteger(1);
            ArticoleST->FieldByName("STATUS")->SetAsInteger(0);
            ArticoleST->Post();
        }
        catch (const EDatabaseError &)
        {
            // Cancelling drops the refused row and lets the loop go on with the next article.
            ArticoleST->Cancel();
        }
    }
    if (!ArticoleST->Locate("CODOBIECT", Variant(curent)))
        ArticoleST->First();
}

void TFrmObjTrad::bDelOneTradClick()
{
    if (!Deschis(ArticoleST) || ArticoleST->IsEmpty())
        return;
    // The filter limits the deletions below to this article. The translations go first because
    // their article code is read from the list row that is deleted afterwards.
    FiltreazaTraduceri(ArticolCurent());
    // Each deletion shrinks the filtered set, so the loop ends when the article has no
    // translations left. The deletions stay cached until AplicaModificari.
    while (!LangTradST->IsEmpty())
    {
        LangTradST->First();
        LangTradST->Delete();
    }
    ArticoleST->Delete();
    // The deletion leaves another article current, or none, so the translations are filtered again
    // before the buttons are set.
    ArticoleDSRecordChanged();
    ButoaneArticol();
}

// ---- languages ----

void TFrmObjTrad::BAddLimbaClick()
{
    SelLimba->Execute(QChar(' '), BAddLimba, [this](TDataSet *d) { OnSelectLimba(d); });
}

void TFrmObjTrad::OnSelectLimba(TDataSet *Ales)
{
    const int64_t art = ArticolCurent();
    if (!Ales || art <= 0 || !Deschis(LangTradST))
        return;
    const int64_t limba = Ales->FieldByName("CodLimba")->AsLargeInt();
    // The filter is set before the search, so the duplicate test sees this article's rows only: a
    // language already used by another article can still be added here.
    FiltreazaTraduceri(art);
    if (LangTradST->Locate("CODLIMBA", Variant(limba)))
    {
        MultiLangMsgDlg("Limba selectata exista deja in lista de traduceri!", "Eroare", mtError, taCenter, {mbOK}, mbOK,
                        0);
        return;
    }
    LangTradST->Append();
    // Successive new rows get -1, -2, -3 and so on. CODNARTOBJTRAD is the key field of the
    // updates, so two pending rows must never share a value.
    LangTradST->FieldByName("CODNARTOBJTRAD")->SetAsLargeInt(FCheieNoua--);
    LangTradST->FieldByName("CODOBIECT")->SetAsLargeInt(art);
    LangTradST->FieldByName("CODLIMBA")->SetAsLargeInt(limba);
    LangTradST->FieldByName("DENUMIRETRAD")->SetAsString(String());
    LangTradST->FieldByName("DESCRIERE")->SetAsString(String());
    LangTradST->FieldByName("AVERTIZARE")->SetAsString(String());
    LangTradST->Post();
    // Raised only after the Post, so a row that was not accepted is not counted.
    SeteazaStatus(1);
}

void TFrmObjTrad::BDelLimbaClick()
{
    if (!Deschis(LangTradST) || LangTradST->IsEmpty())
        return;
    LangTradST->Delete();
    // The list count follows the deletion at once, although the deletion itself is still only
    // cached.
    SeteazaStatus(-1);
}

// ---- automatic translation ----

void TFrmObjTrad::TraducereAutomata(bool Suprascrie)
{
    if (!Deschis(ArticoleST) || !Deschis(LangTradST))
        return;
    bool ok = true;
    {
        // The inner block ends before the closing message, so by then the controls are enabled
        // again and ceas is destroyed.
        THourGlass ceas;
        LangTradST->DisableControls();
        ArticoleST->DisableControls();
        struct TElibereaza
        {
            TDataSet *A, *B;
            ~TElibereaza()
            {
                A->EnableControls();
                B->EnableControls();
            }
        } elibereaza{ArticoleST, LangTradST};
        // The loop walks through the whole list, so the starting article is remembered and found
        // again at the end.
        const int64_t curent = ArticolCurent();
        try
        {
            for (ArticoleST->First(); !ArticoleST->Eof(); ArticoleST->Next())
            {
                // Articles without the automatic option are passed over and keep both their
                // translations and their count.
                if (ArticoleST->FieldByName("TRADAUTO")->AsLargeInt() != 1)
                    continue;
                // Pending edits are written before the server call and before the table is
                // reopened, since closing it would discard them. After the first article there is
                // normally nothing left to write.
                AplicaModificari();
                const int64_t cod = ArticolCurent();
                // Suprascrie travels as 1 or 0; which translations it affects is left to the
                // procedure.
                qlvtools::CallProc("PKG_LIMBA.TRADUCERE", {cod, int64_t(Suprascrie ? 1 : 0)});
                LangTradST->Close();
                LangTradST->Open();
                FiltreazaTraduceri(cod);
                ArticoleST->Edit();
                // Counted under the filter just set, so this is the number of translations of this
                // article alone, and it replaces the count kept by hand.
                ArticoleST->FieldByName("STATUS")->SetAsInteger(LangTradST->RecordCount());
                ArticoleST->Post();
            }
        }
        catch (const Exception &)
        {
            // the articles done so far keep their translations in the copy; the message below says it failed
            ok = false;
        }
        // the server's temporary keys are below the form's: the next one the form gives stays below them all
        auto m = qlvtools::OpenSql("SELECT LEAST(0, COALESCE(MIN(CODNARTOBJTRAD), 0)) FROM TMP_OBJTRAD");
        // If the lowest key in the table is -7 and the form would give -3 next, the result is
        // min(-3, -8) = -8. Without negative keys the query returns 0, the second value is -1, and
        // the form's own counter stands.
        FCheieNoua = std::min(FCheieNoua, m->Fields(0)->AsLargeInt() - 1);
        if (!ArticoleST->Locate("CODOBIECT", Variant(curent)))
            ArticoleST->First();
        // The last filter belongs to the last article translated, so it is set again for the
        // article the cursor returned to.
        ArticoleDSRecordChanged();
    }
    if (ok)
        MultiLangMsgDlg("Traducerea automata s-a incheiat cu succes.", "Info", mtInformation, taCenter, {mbOK}, mbOK,
                        0);
    else
        MultiLangMsgDlg("Traducerea automata s-a incheiat cu eroare!", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

// ---- save, give up, print ----

void TFrmObjTrad::BOKClick()
{
    String eroare;
    {
        THourGlass ceas;
        try
        {
            // A refused change throws here, so the save procedure is not called on a partly
            // written working table.
            AplicaModificari();
            ProcFaraParametri("PKG_LIMBA.SAVE_OBJTRAD");
        }
        catch (const Exception &e)
        {
            eroare = e.Message();
        }
    }
    if (!eroare.isEmpty())
    {
        MultiLangMsgDlg(Format("Eroare la salvare in baza de date:##%s", {eroare}), "Eroare", mtError, taCenter, {mbOK},
                        mbOK, 0);
        // The form stays open after a failure, which lets the user correct the data and save
        // again.
        return;
    }
    MultiLangMsgDlg("Traducerile au fost salvate in baza de date.", "Info", mtInformation, taCenter, {mbOK}, mbOK, 0);
    Close();
}

void TFrmObjTrad::BCancelClick()
{
    // Giving up just closes the form: rows already written to TMP_OBJTRAD by earlier steps are not
    // passed on to SAVE_OBJTRAD.
    if (MultiLangMsgDlg("Ai ales sa renunti la modificarile efectuate!##CONTINUI?", "Atentie", mtConfirmation,
                        taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
        Close();
}

namespace
{
// List 901: every translation with its article and language, computed on the server.
class TListTraduceri : public TListDoc
{
public:
    explicit TListTraduceri(TComponent *Sender)
    {
        Id = 901;
        UseFrame(nullptr);
        CreeazaLista(Id, Sender);
    }
    void SetParamsOnServer() override { ProcFaraParametri("PKG_LIST_BASE_TRADUCERI.SetParams"); }
    // The list takes no parameters from the user, so there is nothing to add.
    void AdaugaParametri() override {}
    // MakeStruct
    bool MakeStructure() override
    {
        if (!Lista)
            return false;
        Lista->IsDocument = true;
        Lista->AddField("Denumire", "Articol", ftString, 256, {ctStandard});
        Lista->AddField("DenumireTrad", "Denumire tradusa", ftString, 200, {ctStandard});
        Lista->AddField("Limba", "Limba", ftString, 256, {ctStandard});
        Lista->AddField("CodObiect", "[Cod Obiect]", ftString, 256, {ctStandard});
        Lista->AddField("CodLimba", "[Cod Limba]", ftString, 256, {ctStandard});
        Lista->AddField("Descriere", "Descriere", ftString, 3000, {ctStandard});
        Lista->AddField("Avertizare", "Avertizare", ftString, 200, {ctStandard});
        // The server parameters are set before InitforDoc, which is handed the name of the
        // procedure that fills the list.
        SetParamsOnServer();
        return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_TRADUCERI", "PKG_LIST_BASE_TRADUCERI.ProcessList",
                                 String(), true);
    }
};
} // namespace

void TFrmObjTrad::BTradClick()
{
    if (!CereVerLista(901, BTrad, false, "Versiuni posibile", true))
        return;
    TListTraduceri l(BTrad);
    // MakeStructure returns false when there is no list object or InitforDoc fails, and nothing is
    // printed then.
    if (!l.Lista || !l.MakeStructure())
        return;
    l.ListareDetalii("Traduceri denumiri articole");
}

void GetTraduceri(int64_t CodObiect)
{
    auto *f = new TFrmObjTrad(Application);
    FrmObjTrad = f;
    // The form is also owned by Application, but this pointer deletes it as soon as the function
    // ends, by an exception too; its destructor then clears FrmObjTrad.
    std::unique_ptr<TFrmObjTrad> elibereaza(f);
    f->GetArticole();
    f->GetLangTrad();
    if (Deschis(f->ArticoleST))
    {
        // An article without translations is not in the list, so the form opens on the first
        // article after telling the user.
        if (!f->ArticoleST->Locate("CODOBIECT", Variant(CodObiect)))
        {
            f->ArticoleST->First();
            MultiLangMsgDlg("Nu exista traduceri pentru denumirea articolului selectat!", "Info", mtInformation,
                            taCenter, {mbOK}, mbOK, 0);
        }
        // Sets the translations filter explicitly for the article just located, before the form is
        // shown.
        f->ArticoleDSRecordChanged();
    }
    // Must be set before ShowModal, because DoShow reads it to decide whether to load the data.
    f->FromDocument = true;
    f->ShowModal();
}
