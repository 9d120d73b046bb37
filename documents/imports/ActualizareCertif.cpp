/*
 * Attaches a certificate to the stock positions of an article's series and to the deliveries made
 * from them, and mails the certificate to the partners who received the goods. The choices are
 * kept in DS, a one-row table in memory that the lookups and their handlers fill. From that row
 * three SQL texts are built for the stock, delivery and partner lists, and the update and mail
 * commands work on the rows left in those lists. Choosing another article or series resets the
 * certificate and empties the lists, so they have to be loaded again before a command can act. The
 * lookup views are connected when first needed.
 */
#include "documents/imports/ActualizareCertif.h"

#include "documents/DeschideDoc.h"
#include "documents/imports/CertifFrm.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/NCertifDB.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
const String CR = "\r";

TQlvSQLConnection *Principala() { return Qlv32_MainSQLConnection; }

String Num(int64_t v) { return IntToStr(v); }

// The prefix, a hyphen and the number of the branch's document.
String Doc(const String &X)
{
    // Both parts are guarded because joining a null with || gives null on PostgreSQL and would
    // lose the other part. Prefix FA and number 123 give FA-123; without a prefix the result is
    // -123.
    const String e = "COALESCE(" + X + ".PrefixDoc, '') || '-' || COALESCE(" + SQL_ToChar(X + ".NrDoc") + ", '')";
    return Quelvar_POSTGRES ? "(" + e + ")" + SQL_Cast_AsVarchar() + " Doc" : e + " Doc";
}

// Restricts a query to the user's branch: a value of 2 or more is compared directly, for example 5
// gives CodSubunit = 5, while a lower one uses the branches listed in TMP_SUBUNITDEDICATE. The
// text starts with AND and names alias G, so the query needs a WHERE before it and the unit table
// joined as G.
String Filtru()
{
    const int64_t s = g_Subunitate();
    if (s < 2)
        return " AND G.CodSubunit IN (SELECT TMP.CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE TMP)";
    return " AND G.CodSubunit = " + Num(s);
}

// Keeps the series positions that do not yet have certificate Key, with a missing certificate
// counted as 0. With Key 15, positions holding 0 or 7 stay and those holding 15 drop out. Key 0
// lets every position through, so that certificates can also be removed.
String Certif(int64_t Key) { return "(COALESCE(NSE.CODCERTIF, 0) <> " + Num(Key) + " or " + Num(Key) + " = 0)"; }

// Matches the receipt, alias INT, to the certificate's source. With Tip 3 the receipt must have
// TipDoc 7 and come from the unit Gest; with another Tip it must have a different TipDoc and come
// from the partner Part. The outer brackets are needed because callers join the text to other
// conditions with AND.
String Sursa(int64_t Part, int64_t Gest, int64_t Tip)
{
    return "((INT.Partener = " + Num(Part) + " AND INT.TipDoc <> 7 AND " + Num(Tip) + " <> 3) OR (INT.CodGestProd = " +
           Num(Gest) + " AND INT.TipDoc = 7 AND " + Num(Tip) + " = 3))";
}

// Each piece ends in a line break, so the next join or condition can be appended without running
// into the last word.
String Linii(std::initializer_list<const char *> L)
{
    String r;
    for (const char *l : L)
        r += String(l) + CR;
    return r;
}

// Campuri is a whole query up to and including its last equals sign; the value is added behind it.
// The first field of the first row is returned, or an empty string when nothing is found.
String Nume(const char *Campuri, int64_t Valoare)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText(String(Campuri) + Num(Valoare));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

// With cached updates, rows deleted or edited in these lists change just the copy in memory until
// ApplyUpdates is called. The buttons that drop rows and the update marks rely on this; SendMail
// is where the changes are applied, for TmpMail.
TQlvDBSQLTable *Lista(TComponent *Owner, const char *Name)
{
    auto *q = new TQlvDBSQLTable(Owner);
    q->SetName(Name);
    q->SetConnection(Principala());
    q->SetCachedUpdates(true);
    return q;
}

// Accepts a null or closed dataset and answers false, so commands can call it before the lists
// were ever loaded.
bool AreRanduri(TDataSet *d) { return d && d->Active() && !d->IsEmpty(); }

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }
} // namespace

// Builds the window and its datasets; the article, series and certificate are put into the
// controls later, in DoShow. The members DoShow reads, such as CodObiect, CodSerie and CodPart,
// must therefore have their values before the window is shown.
TFrmActualizareCertif::TFrmActualizareCertif(int64_t aCodCertif) : TQlvTitleForm(Application)
{
    CodCertif = aCodCertif;
    SetName("FrmActualizareCertif");
    CreateTitleBar();
    SetCaption("Actualizare certificate");
    SetBorderStyle(bsDialog);
    SetBounds(60, 40, 900, 640);

    // the working record
    DS = new TMemTable(this);
    DS->SetName("DS");
    TFieldDefs &d = DS->FieldDefs();
    d.Add("CodCertif", ftLargeint);
    d.Add("CodObiect", ftLargeint);
    d.Add("Denumire", ftString, 200);
    d.Add("CodSerie", ftLargeint);
    d.Add("Serie", ftString, 30);
    d.Add("NrCertif", ftString, 100);
    d.Add("CodPart", ftLargeint);
    d.Add("CodGest", ftLargeint);
    d.Add("TipPart", ftLargeint);
    DS->CreateDataSet();
    // The one row is added here so that the handlers can call Edit on it and never have to append.
    DS->Append();
    DS->Post();
    DSBaza = new TDataSource(this);
    DSBaza->SetName("DSBaza");
    DSBaza->SetDataSet(DS);

    LiniiDeStoc = Lista(this, "LiniiDeStoc");
    Livrari = Lista(this, "Livrari");
    Parteneri = Lista(this, "Parteneri");
    TmpMail = Lista(this, "TmpMail");
    TmpMail->SetSQLText("SELECT * FROM TMP_MAILURI");
    auto sursa = [this](const char *Name, TDataSet *Set)
    {
        auto *s = new TDataSource(this);
        s->SetName(Name);
        s->SetDataSet(Set);
        return s;
    };
    DSSerii = sursa("DSSerii", LiniiDeStoc);
    DSLivrari = sursa("DSLivrari", Livrari);
    DSPart = sursa("DSPart", Parteneri);

    PSus = CardPanel(this, this, "PSus", 0, 32, 900, 84);
    PSus->SetAlign(alTop);
    // Makes one lookup of the top panel. Without a Field it is not bound to DS and uses CODOBIECT
    // as its key; this is the case of the article, whose handlers write the key and the text
    // themselves.
    auto lookup = [this](const char *Name, const char *Caption, const char *Field, const char *Display, int L, int T,
                         int W)
    {
        auto *b = new TQlvDBLookup(this);
        b->SetName(Name);
        b->SetParent(PSus);
        b->SetCaption(Caption);
        b->SetBounds(L, T, W, 26);
        if (Field)
        {
            b->SetDataSource(DSBaza);
            b->SetDataField(Field);
        }
        b->SetLookupField(Field ? String(Field) : String("CODOBIECT"));
        b->SetLookupDisplay(Display);
        b->SetLookupShowOptions({lsoShowCaption, lsoShowText});
        b->SetText("?");
        return b;
    };
    lkbArticol = lookup("lkbArticol", "&Articol", nullptr, "DENOBIECT", 8, 8, 420);
    lkbSerie = lookup("lkbSerie", "&Serie", "CODSERIE", "SERIE", 8, 44, 260);
    lkbCertif = lookup("lkbCertif", "&Certificat", "CODCERTIF", "NRCERTIF", 280, 44, 260);
    // Setting the source to null when the preparation fails keeps the search from running. The
    // series and certificate lookups use it to demand the earlier choices first.
    lkbArticol->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Src)
    {
        if (!PregatesteArticol())
            Src = nullptr;
    };
    lkbArticol->OnChange = [this](TObject *) { ArticolAles(); };
    lkbSerie->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Src)
    {
        if (!PregatesteSerie())
            Src = nullptr;
    };
    lkbSerie->OnChange = [this](TObject *) { SerieAleasa(); };
    lkbCertif->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Src)
    {
        if (!PregatesteCertif())
            Src = nullptr;
    };
    btGenerare = CardButton(this, PSus, "btGenerare", "Preluare date", 560, 8, 150, 26);
    btActualizareStoc = CardButton(this, PSus, "btActualizareStoc", "Actualizare pozitii de stoc", 560, 44, 190, 26);
    btDel = CardButton(this, PSus, "btDel", "-", 760, 44, 30, 26);
    btnIesie = CardButton(this, PSus, "btnIesie", "I&esire", 800, 8, 90, 26);
    btnIesie->SetModalResult(mrCancel);
    btGenerare->OnClick = [this](TObject *) { btGenerareClick(); };
    btActualizareStoc->OnClick = [this](TObject *) { btActualizareStocClick(); };
    btDel->OnClick = [this](TObject *)
    {
        // Takes the row out of the list in memory, which leaves that position out of the next
        // update; the stock itself is not touched.
        if (AreRanduri(LiniiDeStoc))
            LiniiDeStoc->Delete();
    };

    grdSerii = CardGrid(this, this, DSSerii, "grdSerii",
                        {{"Denumire", "Articol"},
                         {"Serie", "Serie"},
                         {"DataAchiz", "DataAchiz"},
                         {"TG", "Termen expirare"},
                         {"Rest", "Stoc existent"},
                         {"Den_Part", "Partener intrare"},
                         {"Doc", "Doc. intrare"},
                         {"NrCertif", "Certificat"}},
                        0, 116, 900, 200);
    grdSerii->SetAlign(alTop);
    grdSerii->SetReadOnly(true);

    tabLivrMail = new TPageControl(this);
    tabLivrMail->SetName("tabLivrMail");
    tabLivrMail->SetParent(this);
    tabLivrMail->SetAlign(alClient);
    TabLivrari = CardPage(this, tabLivrMail, "TabLivrari", "&1.Livrari din stoc");
    TabMail = CardPage(this, tabLivrMail, "TabMail", "&2.Trimitere mail");
    btActualizareLivr = CardButton(this, TabLivrari, "btActualizareLivr", "Actualizare livrari", 8, 4, 160, 26);
    QlvDBButton1 = CardButton(this, TabLivrari, "QlvDBButton1", "-", 176, 4, 30, 26);
    btActualizareLivr->OnClick = [this](TObject *) { btActualizareLivrClick(); };
    QlvDBButton1->OnClick = [this](TObject *)
    {
        // As with the stock list, this just excludes a delivery from the update.
        if (AreRanduri(Livrari))
            Livrari->Delete();
    };
    grdLivrari = CardGrid(this, TabLivrari, DSLivrari, "grdLivrari",
                          {{"Denumire", "Articol"},
                           {"Serie", "Serie"},
                           {"Den_Part", "Partener"},
                           {"PrefixDoc", "Doc"},
                           {"NrDoc", "Nr Doc"},
                           {"DataDoc", "Data"},
                           {"Cant", "Cant"},
                           {"NrCertif", "Certificat"},
                           {"Actualizat", "Actualizat"}},
                          0, 34, 890, 240);
    grdLivrari->SetReadOnly(true);
    grdLivrari->OnDblClick = [this](TObject *) { grdLivrariDblClick(); };

    auto eticheta = [this](const char *Caption, int L, int T)
    {
        auto *l = new TLabel(this);
        l->SetParent(TabMail);
        l->SetCaption(Caption);
        l->SetBounds(L, T, 120, 16);
    };
    eticheta("Expeditor", 8, 4);
    edExped = new TEdit(this);
    edExped->SetName("edExped");
    edExped->SetParent(TabMail);
    edExped->SetBounds(8, 20, 300, 22);
    eticheta("Subiect", 8, 46);
    edSubiect = new TEdit(this);
    edSubiect->SetName("edSubiect");
    edSubiect->SetParent(TabMail);
    edSubiect->SetBounds(8, 62, 300, 22);
    eticheta("Mesaj", 8, 88);
    memo = new TMemo(this);
    memo->SetName("memo");
    memo->SetParent(TabMail);
    memo->SetBounds(8, 104, 300, 110);
    rgTipMail = new TRadioGroup(this);
    rgTipMail->SetName("rgTipMail");
    rgTipMail->SetParent(TabMail);
    rgTipMail->SetBounds(8, 218, 300, 48);
    // The order of these two items counts: SendMail gets the index and treats 0 as sending at
    // once.
    rgTipMail->Items()->Add("Instant mail");
    rgTipMail->Items()->Add("Job oracle");
    rgTipMail->SetItemIndex(0);
    QlvNiceButton1 = CardButton(this, TabMail, "QlvNiceButton1", "Trimitere mail", 320, 4, 140, 26);
    btnDelT = CardButton(this, TabMail, "btnDelT", "-", 470, 4, 30, 26);
    QlvNiceButton1->OnClick = [this](TObject *) { TrimitereMail(); };
    btnDelT->OnClick = [this](TObject *)
    {
        if (AreRanduri(Parteneri))
            Parteneri->Delete();
    };
    grdPart = CardGrid(this, TabMail, DSPart, "grdPart", {{"Den_Part", "Partener"}, {"EMAIL", "EMAIL"}}, 320, 34, 560,
                       240);
    // The partner's name is locked, but the EMAIL column stays open so that a missing address can
    // be typed in before sending.
    if (TColumn *c = grdPart->Columns()->Items(0))
        c->SetReadOnly(true);

    // the lookups' views, on their first use
    DCCertif = new TQlvDBDataConnection(this);
    DCCertif->SetName("DCCertif");
    // The view is attached through OnConnect or by a direct call to the Conecteaza method, not
    // when the window is created.
    DCCertif->AutoConnect = false;
    DCCertif->OnConnect = [this](TObject *) { ConecteazaCertif(); };
    DCSerii = new TQlvDBDataConnection(this);
    DCSerii->SetName("DCSerii");
    DCSerii->AutoConnect = false;
    DCSerii->OnConnect = [this](TObject *) { ConecteazaSerii(); };
    DCNArtObj = new TQlvDBDataConnection(this);
    DCNArtObj->SetName("DCNArtObj");
    DCNArtObj->AutoConnect = false;
    DCNArtObj->OnConnect = [this](TObject *) { ConecteazaArticole(); };
    lkbCertif->SetLookupSource(DCCertif);
    lkbSerie->SetLookupSource(DCSerii);
    lkbArticol->SetLookupSource(DCNArtObj);

    // Only the mail table is opened here; the three lists wait for btGenerareClick, since their
    // SQL depends on the choices.
    TmpMail->Open();
}

// A lookup that was never used has no dataset, so there is nothing to release for it.
TFrmActualizareCertif::~TFrmActualizareCertif()
{
    for (TQlvDBDataConnection *c : {DCCertif, DCSerii, DCNArtObj})
        if (c->DataSet())
            c->ReleaseDataConnection();
}

// Attaches the certificate view once; later calls return at the first test, so any method can call
// it before using CertifDB or the view.
void TFrmActualizareCertif::ConecteazaCertif()
{
    if (DCCertif->DataSet())
        return;
    TQlvDBModule::AllocModule(CertifDB, &TCertifDB::Make, Principala());
    CertifDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCertif(o); });
    CertifDB->FromNotaPredare = FromProductie;
    // The low 30 bits of the window's address give a view number that fits a non-negative int, so
    // windows open together ordinarily ask for different views.
    DCCertif->SetDataSet(CertifDB->ViewMic->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
    if (TQlvDBDataViewProps *p = DCCertif->Props())
        p->AfterChoose = [this](TObject *)
        {
            if (TDataSet *v = DCCertif->DataSet())
                AfterSelectCertif(v);
        };
}

// Attaches the series view but does not open it: the callers first set the current article on the
// server, then open the view.
void TFrmActualizareCertif::ConecteazaSerii()
{
    if (DCSerii->DataSet())
        return;
    TQlvDBModule::AllocModule(SeriiDB, &TSeriiDB::Make, Principala());
    DCSerii->SetDataSet(SeriiDB->ViewMic->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
}

// Unlike the other two, this view is opened at once, because its rows do not wait for an earlier
// choice in the window.
void TFrmActualizareCertif::ConecteazaArticole()
{
    if (DCNArtObj->DataSet())
        return;
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Principala());
    ArticoleDB->ViewMicArtCuSerii->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
    DCNArtObj->SetDataSet(ArticoleDB->ViewMicArtCuSerii->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
    if (TDataSet *v = DCNArtObj->DataSet())
        if (!v->Active())
            v->Open();
}

// Leaves the current article in the server package. Both callers do this before they reopen the
// series view, so the order must be kept when a new caller is added.
void TFrmActualizareCertif::SetObiectCurent(int64_t aCodObiect)
{
    qlvtools::CallProc("PKG_SERII.SETOBIECTCURENT", {aCodObiect});
}

int64_t TFrmActualizareCertif::Camp(const char *Nume) const { return DS->FieldByName(Nume)->AsLargeInt(); }

// Reloads the certificates for the window's own CodObiect and CodSerie, not for the values in DS.
// PregatesteCertif sets the filter from DS again before the search is opened.
void TFrmActualizareCertif::ReiaViewCertif()
{
    ConecteazaCertif();
    CertifDB->FCodObiect = CodObiect;
    CertifDB->FCodSerie = CodSerie;
    if (TDataSet *v = DCCertif->DataSet())
    {
        if (v->Active())
            v->Close();
        v->Open();
    }
}

// Fills the window from the values given by the caller. With an article given, article and series
// are loaded, shown and locked, so just the certificate can still be chosen. With a certificate
// given, its number is looked up and shown as well. Without either, the window starts empty.
void TFrmActualizareCertif::DoShow()
{
    TQlvTitleForm::DoShow();
    if (CodObiect > 0)
    {
        ReiaViewCertif();
        // The article has to be set before the series view is opened in the next lines.
        SetObiectCurent(CodObiect);
        ConecteazaSerii();
        if (TDataSet *v = DCSerii->DataSet())
        {
            if (v->Active())
                v->Close();
            v->Open();
        }
        lkbArticol->SetEnabled(false);
        lkbSerie->SetEnabled(false);
        const String den = Nume("select denumire from <owner>.nartobj where codobiect = ", CodObiect);
        const String serie = Nume("select Serie from <owner>.nserii where codserie = ", CodSerie);
        lkbArticol->SetKeyValue(CodObiect);
        lkbArticol->SetText(den);
        // The row is left in edit here; the certificate block below posts it, or btGenerareClick
        // does when no certificate was given.
        DS->Edit();
        DS->FieldByName("CodObiect")->SetAsLargeInt(CodObiect);
        DS->FieldByName("Denumire")->SetAsString(den);
        DS->FieldByName("CodSerie")->SetAsLargeInt(CodSerie);
        DS->FieldByName("Serie")->SetAsString(serie);
        DS->FieldByName("CodPart")->SetAsLargeInt(CodPart);
        lkbSerie->SetText(serie);
    }
    if (CodCertif > 0)
    {
        // The count tells a certificate that does not exist, shown as ?, from one that exists with
        // an empty number.
        const bool exista =
            SQLNumar(Principala(), "select count(*) from <owner>.certif where codcertif = " + Num(CodCertif)) > 0;
        const String nr = exista ? Nume("select nrcertif from <owner>.certif where codcertif = ", CodCertif) : "?";
        // The row may already be in edit from the block above, so Edit is called just when needed.
        if (DS->State() != dsEdit && DS->State() != dsInsert)
            DS->Edit();
        DS->FieldByName("CodCertif")->SetAsLargeInt(CodCertif);
        DS->FieldByName("NrCertif")->SetAsString(nr);
        DS->Post();
        lkbCertif->SetKeyValue(CodCertif);
        lkbCertif->SetText(nr);
        // Pending messages are handled first, so that the lookup has settled before its text is
        // read back into NrCertif.
        Application->ProcessMessages();
        NrCertif = lkbCertif->Text();
    }
    tabLivrMail->SetActivePage(TabLivrari);
}

// Moves the article view to the article already in DS, so the search starts from it. It needs no
// earlier choice, so it returns true each time.
bool TFrmActualizareCertif::PregatesteArticol()
{
    ConecteazaArticole();
    TDataSet *v = DCNArtObj->DataSet();
    if (v && v->Active() && Camp("CodObiect") > 0)
        v->Locate("CODOBIECT", Variant(qlonglong(Camp("CodObiect"))), {});
    lkbArticol->SetKeyValue(Camp("CodObiect") > 0 ? GetArtOfObject(Camp("CodObiect")) : 0);
    return true;
}

// Copies the chosen article into DS. Series and certificate belong to the previous article, so
// both are reset, and the loaded lists are emptied so that no update can run on rows of the old
// choice.
void TFrmActualizareCertif::ArticolAles()
{
    TDataSet *v = DCNArtObj->DataSet();
    if (!v || !v->Active() || v->IsEmpty())
        return;
    const String den = v->FieldByName("DENOBIECT")->AsString();
    if (DS->State() != dsEdit && DS->State() != dsInsert)
        DS->Edit();
    DS->FieldByName("Denumire")->SetAsString(den);
    DS->FieldByName("CodObiect")->SetAsLargeInt(v->FieldByName("CODOBIECT")->AsLargeInt());
    lkbArticol->SetKeyValue(v->FieldByName("CODOBIECT")->AsLargeInt());
    lkbArticol->SetText(den.isEmpty() ? String("...nedefinit...") : den);
    lkbSerie->SetKeyValue(0);
    lkbSerie->SetText("?");
    DS->FieldByName("Serie")->SetAsString(String());
    DS->FieldByName("CodSerie")->SetAsLargeInt(0);
    ResetCertif();
    ClearDate();
}

// Refuses the search until an article is chosen. It then sets that article on the server, reopens
// the series view and moves to the series already in DS.
bool TFrmActualizareCertif::PregatesteSerie()
{
    if (!TestAsInteger(DS->FieldByName("CodObiect"), 0, "selecteaza un articol", lkbArticol))
        return false;
    SetObiectCurent(Camp("CodObiect"));
    ConecteazaSerii();
    if (TDataSet *v = DCSerii->DataSet())
    {
        // An open view would keep the rows of the article before, so it is closed and opened
        // again.
        if (v->Active())
            v->Close();
        v->Open();
        v->Locate("CODSERIE", Variant(qlonglong(Camp("CodSerie"))), {});
    }
    return true;
}

// Copies the chosen series into DS, then drops the certificate and the loaded lists, which were
// tied to the series before. The article stays as it was.
void TFrmActualizareCertif::SerieAleasa()
{
    TDataSet *v = DCSerii->DataSet();
    if (!v || !v->Active() || v->IsEmpty())
        return;
    if (DS->State() != dsEdit && DS->State() != dsInsert)
        DS->Edit();
    const String serie = v->FieldByName("SERIE")->AsString();
    DS->FieldByName("Serie")->SetAsString(serie);
    DS->FieldByName("CodSerie")->SetAsLargeInt(v->FieldByName("CODSERIE")->AsLargeInt());
    lkbSerie->SetText(serie.isEmpty() ? String("...nedefinit...") : serie);
    ReiaViewCertif();
    ResetCertif();
    Application->ProcessMessages();
    ClearDate();
}

// Puts the certificate back to none, in the lookup and in DS. The row is left in edit without a
// Post; the next step that needs it posted does that.
void TFrmActualizareCertif::ResetCertif()
{
    lkbCertif->SetText("?");
    lkbCertif->SetKeyValue(0);
    if (DS->State() != dsEdit && DS->State() != dsInsert)
        DS->Edit();
    DS->FieldByName("NrCertif")->SetAsString(String());
    DS->FieldByName("CodCertif")->SetAsLargeInt(0);
}

// Prepares the certificate search and needs both an article and a series in DS. CertifDB first
// gets the caller's values, then the article and series actually chosen.
bool TFrmActualizareCertif::PregatesteCertif()
{
    ConecteazaCertif();
    // Without an article from the caller the filter starts at -1, and it stays there if one of the
    // checks below refuses the search.
    if (CodObiect < 1)
        CertifDB->FCodObiect = -1;
    else
    {
        // the receipt's values for a certificate added from the search
        CertifDB->FCodObiect = CodObiect;
        CertifDB->FCodSerie = CodSerie;
        CertifDB->FCodPart = CodPart;
        CertifDB->FDataPrimire = DataPrimire;
        CertifDB->FTipPart = TipPart;
        CertifDB->FCodTara = CodTara;
        CertifDB->FNrCertif = NrCertif;
        CertifDB->FProvenienta = Provenienta;
        CertifDB->FObs = Obs;
    }
    CertifDB->FromNotaPredare = FromProductie;
    if (!TestAsInteger(DS->FieldByName("CodObiect"), 0, "selecteaza un articol", lkbArticol))
        return false;
    if (!TestAsInteger(DS->FieldByName("CodSerie"), 0, "Selecteaza o serie !", lkbSerie))
        return false;
    // From here the choice in DS replaces the caller's article and series, and the view is
    // reopened to follow it.
    CertifDB->FCodObiect = Camp("CodObiect");
    CertifDB->FCodSerie = Camp("CodSerie");
    if (TDataSet *v = DCCertif->DataSet())
    {
        if (v->Active())
            v->Close();
        v->Open();
    }
    return true;
}

// Takes over the certificate chosen in the search. An entry with a code of 0 or less stands for no
// certificate: article and series are kept and the source is cleared. A real certificate brings
// its own article, series and source into DS, so that the lists match it.
void TFrmActualizareCertif::AfterSelectCertif(TDataSet *Ales)
{
    if (DS->State() != dsEdit && DS->State() != dsInsert)
        DS->Edit();
    const int64_t cod = Ales->FieldByName("CODCERTIF")->AsLargeInt();
    if (cod <= 0)
    {
        DS->FieldByName("NrCertif")->SetAsString(Ales->FieldByName("NRCERTIF")->AsString());
        DS->FieldByName("TipPart")->SetAsLargeInt(Ales->FieldByName("TIPPART")->AsLargeInt());
        DS->FieldByName("CodPart")->SetAsLargeInt(0);
        DS->FieldByName("CodGest")->SetAsLargeInt(0);
        DS->Post();
    }
    else
    {
        DS->FieldByName("CodObiect")->SetAsLargeInt(Ales->FieldByName("CODOBIECT")->AsLargeInt());
        DS->FieldByName("Denumire")->SetAsString(Ales->FieldByName("DENOBIECT")->AsString());
        DS->FieldByName("CodSerie")->SetAsLargeInt(Ales->FieldByName("CODSERIE")->AsLargeInt());
        DS->FieldByName("Serie")->SetAsString(Ales->FieldByName("SERIE")->AsString());
        DS->FieldByName("NrCertif")->SetAsString(Ales->FieldByName("NRCERTIF")->AsString());
        DS->FieldByName("TipPart")->SetAsLargeInt(Ales->FieldByName("TIPPART")->AsLargeInt());
        // A partner given by the caller has priority; the certificate's partner and unit are taken
        // just when none was given.
        if (CodPart == 0)
        {
            DS->FieldByName("CodPart")->SetAsLargeInt(Ales->FieldByName("CODPART")->AsLargeInt());
            DS->FieldByName("CodGest")->SetAsLargeInt(Ales->FieldByName("CODGEST")->AsLargeInt());
        }
        DS->Post();
        lkbArticol->SetKeyValue(Camp("CodObiect"));
        lkbArticol->SetText(DS->FieldByName("Denumire")->AsString());
        lkbSerie->SetText(DS->FieldByName("Serie")->AsString());
    }
    // The code is written in a second edit, after the Post in either branch, and it is the one
    // step both share.
    DS->Edit();
    DS->FieldByName("CodCertif")->SetAsLargeInt(cod);
    DS->Post();
    lkbCertif->SetKeyValue(cod);
    lkbCertif->SetText(Ales->FieldByName("NRCERTIF")->AsString());
    Application->ProcessMessages();
    // The members follow the lookup, so NrCertif offers the same number the next time the search
    // is prepared with the caller's values.
    CodCertif = lkbCertif->KeyValue();
    NrCertif = lkbCertif->Text();
}

// Empties the three lists but leaves them open with their columns. The deletes stay in the cached
// copy, so no stock or delivery row is lost. A list that was never loaded is skipped.
void TFrmActualizareCertif::ClearDate()
{
    for (TQlvDBSQLTable *q : {LiniiDeStoc, Livrari, Parteneri})
        if (q->Active())
            while (!q->IsEmpty())
            {
                q->First();
                q->Delete();
            }
}

// ---- the three lists

String TFrmActualizareCertif::V_NIRSER() const
{
    // Builds the stock list as a union of five selects, one for each way the goods came in: from a
    // partner, from a branch, from a production unit, through a DVI document or by transfer. The
    // inner joins sort the positions: one without the link a branch follows does not appear in it.
    const int64_t serie = Camp("CodSerie"), part = Camp("CodPart"), gest = Camp("CodGest"), tip = Camp("TipPart"),
                  cuCertif = Camp("CodCertif"), key = lkbCertif->KeyValue();
    // What differs between the branches: the joins to the source document, the column shown as the
    // source's name, the alias that holds PrefixDoc and NrDoc, and an extra condition.
    struct TRamura
    {
        String Join, Nume, Doc, Conditie;
    };
    const String intrari = Linii({"INNER JOIN <OWNER>.INTRARI1 I1 ON NS.CodIntr1 = I1.CodIntr1",
                                  "INNER JOIN <OWNER>.INTRARI I ON I1.CodIntr = I.CodIntr"});
    // The partner and production branches are narrowed to the certificate's source when a
    // certificate is chosen. Without one their condition is empty and receipts from any partner or
    // production unit are listed.
    const TRamura ramuri[] = {
        {intrari + Linii({"INNER JOIN <OWNER>.NPART P ON COALESCE(I.Partener,0) = P.CodPart"}), "P.Den_Part", "I",
         cuCertif > 0 ? " AND (I.Partener = " + Num(part) + " AND I.TipDoc <> 7 AND " + Num(tip) + " <> 3)"
                      : String()},
        {intrari + Linii({"INNER JOIN <OWNER>.NSUBUNIT S ON I.CodSubunit = S.CodSubunit"}), "S.Den_Subunit", "I",
         " AND I.TipDoc = 6"},
        {intrari + Linii({"INNER JOIN <OWNER>.NGEST PROD ON I.CodGestProd = PROD.CodGest"}), "PROD.Den_Gest", "I",
         cuCertif > 0 ? " AND (I.CodGestProd = " + Num(gest) + " AND I.TipDoc = 7 AND " + Num(tip) + " = 3)"
                      : String()},
        {Linii({"INNER JOIN <OWNER>.DVI1 D1 ON NS.CodDVI1 = D1.CodDVI1",
                "INNER JOIN <OWNER>.INTRARI1 I1 ON D1.CodIntr1 = I1.CodIntr1",
                "INNER JOIN <OWNER>.INTRARI I ON I1.CodIntr = I.CodIntr",
                "INNER JOIN <OWNER>.NPART P ON I.Partener = P.CodPart"}),
         "P.Den_Part", "I", String()},
        {Linii({"INNER JOIN <OWNER>.TRANSF1 T1 ON NS.CodTransf1 = T1.CodTransf1",
                "INNER JOIN <OWNER>.TRANSF T ON T1.CodTransf = T.CodTransf",
                "INNER JOIN <OWNER>.NGEST GC ON T.CodGestCmd = GC.CodGest"}),
         "GC.Den_Gest", "T", String()},
    };
    String r;
    for (const TRamura &b : ramuri)
    {
        // The separator goes before each branch but the first, so the text neither starts nor ends
        // with UNION ALL.
        if (!r.isEmpty())
            r += " UNION ALL ";
        // A UNION needs the same columns in the same order in each branch, so a column added here
        // appears in all five. The expiry date of the series row is used when it has one,
        // otherwise that of its stock position.
        r += "SELECT NSE.CodNIRSer, OBJ.Denumire, SER.Serie, " + Doc(b.Doc) + ", NS.DataAchiz, CE.NrCertif, " + b.Nume +
             " Den_Part, NSE.Rest, NSE.CodCertif, COALESCE(NSE.TG, NS.TG) TG" + CR +
             Linii({"FROM <OWNER>.NIRSER NSE", "INNER JOIN <OWNER>.NIRSTOC NS ON NSE.CodNirStoc = NS.CodNirStoc",
                    "INNER JOIN <OWNER>.NIR NIR ON NS.CodNir = NIR.CodNir",
                    "INNER JOIN <OWNER>.NGEST G ON NIR.Gest = G.CodGest"}) +
             b.Join +
             Linii({"INNER JOIN <OWNER>.NARTOBJ OBJ ON NS.CodObiect = OBJ.CodObiect",
                    "INNER JOIN <OWNER>.NSERII SER ON NSE.CodSerie = SER.CodSerie",
                    "LEFT JOIN <OWNER>.CERTIF CE ON NSE.CodCertif = CE.CodCertif"}) +
             "WHERE NSE.CodSerie = " + Num(serie) + b.Conditie + " AND " + Certif(key) + Filtru() + CR;
    }
    return r;
}

namespace
{
// The joins shared by the delivery and partner lists. They supply the aliases the conditions
// depend on: INT for Sursa, G for Filtru and NSE for Certif.
String BazaLivrari()
{
    return Linii({"FROM <OWNER>.NIRSER NSE", "INNER JOIN <OWNER>.NIRSTOC NS ON NSE.CodNirStoc = NS.CodNirStoc",
                  "INNER JOIN <OWNER>.NIR NIR ON NS.CodNir = NIR.CodNir",
                  "INNER JOIN <OWNER>.INTRARI INT ON NIR.CodIntr = INT.CodIntr",
                  "INNER JOIN <OWNER>.NGEST G ON NIR.Gest = G.CodGest"});
}
} // namespace

// Lists the deliveries made from the series, as a union of three selects: outputs to partners,
// outputs to branches and transfers to other units. CodDoc and TipDoc are there for opening the
// document from the grid, and CodLivr1 is the key the update writes by.
String TFrmActualizareCertif::V_LIVRARI() const
{
    const int64_t serie = Camp("CodSerie"), key = lkbCertif->KeyValue();
    String conditie = "WHERE NSE.CodSerie = " + Num(serie);
    // The source condition is added just for a chosen certificate; without one, deliveries from
    // any source are shown.
    if (key >= 1)
        conditie += " AND " + Sursa(Camp("CodPart"), Camp("CodGest"), Camp("TipPart"));
    conditie += " AND " + Certif(key) + Filtru() + CR;
    struct TRamura
    {
        String Join, Cod, Nume;
    };
    const TRamura ramuri[] = {
        {Linii({"INNER JOIN <OWNER>.IESIRI I ON L.CodIes = I.CodIes",
                "INNER JOIN <OWNER>.NPART P ON I.Partener = P.CodPart"}),
         "I.CodIes", "P.Den_Part"},
        {Linii({"INNER JOIN <OWNER>.IESIRI I ON L.CodIes = I.CodIes",
                "INNER JOIN <OWNER>.NSUBUNIT S ON I.CodSubunit = S.CodSubunit"}),
         "I.CodIes", "S.Den_Subunit"},
        {Linii({"INNER JOIN <OWNER>.TRANSF T ON L.CodTransf = T.CodTransf",
                "INNER JOIN <OWNER>.NGEST GC ON T.CodGestCmd = GC.CodGest"}),
         "T.CodTransf", "GC.Den_Gest"},
    };
    String r;
    for (const TRamura &b : ramuri)
    {
        const String x = Copy(b.Cod, 1, 1);
        if (!r.isEmpty())
            r += " UNION ALL ";
        // The certificate shown is the one on the delivery line, L1, not the one on the stock
        // position. Actualizat starts at 0 and is set to 1 by the update.
        r += "SELECT " + b.Cod + " CodDoc, " + x + ".TipDoc TipDoc, L1.CodLivr1, OBJ.Denumire, SER.Serie, " + b.Nume +
             " Den_Part, " + x + ".PrefixDoc, " + x + ".NrDoc" + SQL_Cast_AsVarchar() + ", " + x +
             ".DataDoc, L1.Cant, L1.CodCertif, CE.NrCertif, " +
             "0 Actualizat" + CR + BazaLivrari() +
             Linii({"INNER JOIN <OWNER>.LIVR1 L1 ON NSE.CodNirSer = L1.CodNIRSer",
                    "INNER JOIN <OWNER>.LIVR L ON L1.CodLivr = L.CodLivr"}) +
             b.Join +
             Linii({"INNER JOIN <OWNER>.NARTOBJ OBJ ON NS.CodObiect = OBJ.CodObiect",
                    "INNER JOIN <OWNER>.NSERII SER ON NSE.CodSerie = SER.CodSerie",
                    "LEFT JOIN <OWNER>.CERTIF CE ON L1.CodCertif = CE.CodCertif"}) +
             conditie;
    }
    return r;
}

// Lists who received the goods, for the mail page: partners with their address and branches with
// an empty one. Transfers are left out, as the joins go through IESIRI.
String TFrmActualizareCertif::V_INFOPART() const
{
    const String conditie = "WHERE NSE.CodSerie = " + Num(Camp("CodSerie")) + " AND " +
                            Sursa(Camp("CodPart"), Camp("CodGest"), Camp("TipPart")) + " AND " +
                            Certif(lkbCertif->KeyValue()) + Filtru() + CR;
    const String livrari = Linii({"INNER JOIN <OWNER>.LIVR1 L1 ON NSE.CodNirSer = L1.CodNIRSer",
                                  "LEFT JOIN <OWNER>.CERTIF CE ON L1.CodCertif = CE.CodCertif",
                                  "INNER JOIN <OWNER>.LIVR L ON L1.CodLivr = L.CodLivr",
                                  "INNER JOIN <OWNER>.IESIRI I ON L.CodIes = I.CodIes"});
    // The left join keeps partners without a suitable address, so that they show up and can be
    // completed by hand. A partner with two different addresses gives two rows, since DISTINCT
    // covers the address too.
    return "SELECT DISTINCT P.CODPART, P.DEN_PART, AG.EMAIL" + CR + BazaLivrari() + livrari +
           Linii({"INNER JOIN <OWNER>.NPART P ON I.Partener = P.CodPart",
                  "LEFT JOIN <OWNER>.NAGENDA AG ON P.CodPart = AG.CodPart AND COALESCE(ag.Inactiv,0) = 0 AND "
                  "AG.SEDIUSOCIAL IN (4,5,6,7)"}) +
           conditie + " UNION ALL " + "SELECT DISTINCT S.CodSubunit, S.Den_Subunit, null EMAIL" + CR + BazaLivrari() +
           livrari + Linii({"INNER JOIN <OWNER>.NSUBUNIT S ON I.CodSubunit = S.CodSubunit"}) + conditie;
}

// ---- commands

void TFrmActualizareCertif::btGenerareClick()
{
    // Loads the three lists from the current choice. It is the one place where their SQL is set,
    // so a change in the choice has no effect on them until this runs again.
    if (!DS->Active())
        return;
    // The handlers can leave the row in edit, so it is posted before the texts are built from it.
    if (DS->State() == dsEdit || DS->State() == dsInsert)
        DS->Post();
    // The two arrays are matched by index, so text and list have to stand in the same position.
    const String texte[] = {V_NIRSER(), V_LIVRARI(), V_INFOPART()};
    TQlvDBSQLTable *liste[] = {LiniiDeStoc, Livrari, Parteneri};
    for (int i = 0; i < 3; ++i)
    {
        liste[i]->Close();
        liste[i]->SetSQLText(texte[i]);
        liste[i]->Open();
    }
}

// Writes the chosen certificate to the stock positions in the list. The list is read again
// afterwards with the SQL already set, so rows that now hold the certificate it was loaded for
// drop out.
void TFrmActualizareCertif::btActualizareStocClick()
{
    if (!AreRanduri(LiniiDeStoc))
        return;
    // Key 0 would clear the certificate from the positions, so it needs a confirmation, with No as
    // the default answer.
    if (lkbCertif->KeyValue() == 0 &&
        MultiLangMsgDlg("Actualizarea va scoate certificatele din pozitiile de stoc !##Continui ?", String(), mtWarning,
                        taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    ActualizeazaRanduri(LiniiDeStoc, "Actualizare serii din stoc", "NIRSER", "CODNIRSER", "CodNirSer", false);
    LiniiDeStoc->Close();
    LiniiDeStoc->Open();
}

// Writes the chosen certificate to the delivery lines in the list, with no question even when the
// certificate is 0.
void TFrmActualizareCertif::btActualizareLivrClick()
{
    // the marks stay in the window's copy: the list is not read again
    if (AreRanduri(Livrari))
        ActualizeazaRanduri(Livrari, "Actualizare livrari din stoc", "LIVR1", "CODLIVR1", "CodLivr1", true);
}

// Walks the list and sets CodCertif in Tabela for each row whose certificate differs from the
// chosen one. Cheie is the key column in the table, Camp the field of the list that holds its
// value. With Marcheaza, a written row gets Actualizat 1 in the list.
void TFrmActualizareCertif::ActualizeazaRanduri(TQlvDBSQLTable *Lista, const String &Mesaj, const String &Tabela,
                                                const String &Cheie, const char *Camp, bool Marcheaza)
{
    const int64_t key = lkbCertif->KeyValue();
    InitProgress(PSus, nullptr, nullptr, Mesaj, false);
    SetProgressMsg(Mesaj, 0, Lista->RecordCount(), String());
    int pas = 0;
    TQlvSQLConnection *c = Principala();
    for (Lista->First(); !Lista->Eof(); Lista->Next())
    {
        // Rows that already hold the certificate are skipped, so they are neither written nor
        // marked.
        if (Lista->FieldByName("CodCertif")->AsLargeInt() != key)
            try
            {
                c->ExecuteDirect("BEGIN UPDATE " + Tabela + " SET CodCertif = " + Num(key) + " WHERE " + Cheie + " = " +
                                 Num(Lista->FieldByName(Camp)->AsLargeInt()) + "; END;");
                // Each row is committed on its own, so a later failure does not undo the rows
                // already written, and closing the window does not either.
                c->ExecuteDirect("COMMIT");
                if (Marcheaza)
                {
                    Lista->Edit();
                    // The mark is set after the commit, so it shows a row that was really written.
                    // It stays in the cached copy and is what grdLivrariDblClick looks at.
                    Lista->FieldByName("Actualizat")->SetAsInteger(1);
                    Lista->Post();
                }
            }
            catch (const Exception &)
            {
                // one row that cannot be written does not stop the others; it stays unmarked
                qlvdata::TraceIgnoredError(Mesaj);
            }
        // Skipped and failed rows count too, so the bar reaches the end given by RecordCount.
        ProgressTo(++pas, String());
    }
    CloseProgress();
}

// Opens the document of a delivery just when its row was marked by the update; on other rows the
// double click does nothing.
void TFrmActualizareCertif::grdLivrariDblClick()
{
    if (!AreRanduri(Livrari) || Livrari->FieldByName("Actualizat")->AsInteger() != 1)
        return;
    DeschideEditForm(this, Livrari->FieldByName("CodDoc")->AsLargeInt(), Livrari->FieldByName("TipDoc")->AsInteger());
}

// Checks the addresses, the sender, the subject and the text, then sends one mail for each row of
// the partner list. The first thing missing stops it with a message before any mail is prepared.
// True means that the whole list was gone through, as SendMail logs a failed server call and does
// not report it back.
bool TFrmActualizareCertif::TrimitereMail()
{
    if (!AreRanduri(Parteneri))
        return false;
    // An address still being typed in the grid is posted first, otherwise the check could miss it.
    if (Parteneri->State() == dsEdit || Parteneri->State() == dsInsert)
        Parteneri->Post();
    Parteneri->DisableControls();
    bool lipsa = false;
    // The walk stops without moving on from the first row that has no address, so the grid comes
    // back on the partner to be completed.
    for (Parteneri->First(); !Parteneri->Eof() && !lipsa;)
        if (Trim(Parteneri->FieldByName("EMAIL")->AsString()).isEmpty())
            lipsa = true;
        else
            Parteneri->Next();
    Parteneri->EnableControls();
    if (lipsa)
    {
        Eroare("Exista parteneri fara email !");
        return false;
    }
    if (Trim(edExped->Text()).isEmpty())
    {
        Eroare("Introdu adresa expeditorului !");
        return false;
    }
    if (Trim(edSubiect->Text()).isEmpty())
    {
        Eroare("Lipsa subiect  !");
        return false;
    }
    if (Trim(memo->Lines()->Text()).isEmpty())
    {
        Eroare("Mesaj gol  !");
        return false;
    }
    InitProgress(PSus, nullptr, nullptr, "Trimitere mailuri", false);
    SetProgressMsg("Trimitere mailuri", 0, Parteneri->RecordCount(), String());
    int pas = 0;
    for (Parteneri->First(); !Parteneri->Eof(); Parteneri->Next())
    {
        // SendMail takes the address from the list's current row, so it must be called inside this
        // walk.
        SendMail(rgTipMail->ItemIndex());
        ProgressTo(++pas, String());
    }
    CloseProgress();
    return true;
}

// Prepares one mail in TMP_MAILURI and has the server send it. The table is emptied each time, so
// it holds a single message when the procedure reads it.
void TFrmActualizareCertif::SendMail(int Tip)
{
    CurataTabla("TMP_MAILURI");
    // Reopened after the table was emptied, so the cached copy does not keep the message before.
    TmpMail->Close();
    TmpMail->Open();
    TmpMail->Append();
    TmpMail->FieldByName("SENDER")->SetAsString(edExped->Text());
    TmpMail->FieldByName("RECIPIENTS")->SetAsString(Parteneri->FieldByName("EMAIL")->AsString());
    TmpMail->FieldByName("SUBJECT")->SetAsString(edSubiect->Text());
    TmpMail->FieldByName("MESSAGE")->SetAsString(memo->Lines()->Text());
    // the attachment is the certificate chosen, the current row of its view
    if (TDataSet *v = DCCertif->DataSet(); v && v->Active() && !v->IsEmpty())
    {
        // A view without the FISIER field gives null here and the mail goes without the file's
        // content.
        if (TField *f = v->FindField("FISIER"))
            TmpMail->FieldByName("ATTACHFILE1")->SetAsBytes(f->AsBytes());
        // The name and extension are stored apart: certificat and pdf become certificat.pdf.
        TmpMail->FieldByName("FILENAME1")->SetAsString(v->FieldByName("NUMEFISIER")->AsString() + "." +
                                                       v->FieldByName("EXT")->AsString());
    }
    TmpMail->Post();
    // Post alone leaves the row in the cache; ApplyUpdates writes it to the table, which must
    // happen before the server procedure runs.
    TmpMail->ApplyUpdates();
    try
    {
        // one flag: at once, or left to the server's job
        qlvtools::CallProc("PKG_MAIL_UTILS.PREPARE_MAIL", {int64_t(Tip == 0 ? 1 : 0)});
    }
    catch (const Exception &)
    {
        // The failure is logged and swallowed, so one mail that cannot be prepared does not stop
        // those for the partners after it.
        qlvdata::TraceIgnoredError("PKG_MAIL_UTILS.PREPARE_MAIL");
    }
}
