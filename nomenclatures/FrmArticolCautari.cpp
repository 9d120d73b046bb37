// The article card's "+" buttons that add several rows from one search: attributes of the article, price
// categories and partners of the current object; and the progress shown while objects are generated.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NAtributeDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NPartDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace
{
void Posteaza(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

bool FaraCod(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return !f || f->IsNull() || f->AsLargeInt() == 0;
}

// The new row a search was opened for goes when the search closed without filling it.
void AnuleazaGol(TDataSet *d, const char *Camp)
{
    if (d->State() == dsInsert && FaraCod(d, Camp))
        d->Cancel();
}

// Opens the view's search at a control, with the choice handler the caller put on the view; the view's own
// handler (Vechi) comes back however the search ends.
void CautaPastrand(TQlvDBDataViewProps *p, const TOnChooseEvent &Vechi, TControl *La)
{
    struct TRevine
    {
        TQlvDBDataViewProps *p;
        TOnChooseEvent c;
        ~TRevine() { p->OnChoose = c; }
    } revine{p, Vechi};
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, La, -1, 0, 0);
}
} // namespace

void TFrmArticol::btAddAtribClick()
{
    if (!AccesGranted("ATRIBNOU"))
        return;
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtAtr : nullptr;
    if (!a)
        return;
    auto *dc = static_cast<TCardLookup<TDBAtribute> *>(DCAtribut);
    dc->Conecteaza();
    TQlvDBDataViewProps *p = dc->Props();
    if (!p)
        return;
    Posteaza(a);
    a->Append();
    if (grdAtrib->CanFocus())
        grdAtrib->SetFocus();
    // the search stays open: every accepted attribute fills the new row, which is posted, and the next row waits
    const auto choice = p->OnChoose;
    p->OnChoose = [this, a](QChar &, TDataSet *d, bool &CanChoose)
    {
        CanChoose = false;
        const int64_t cod = d && !d->IsEmpty() ? d->FieldByName("CODATRIBUT")->AsLargeInt() : 0;
        if (cod == 0 || !DCAtribOnChoose(cod))
            return;
        DCAtribAfterChoose(cod);
        a->Append();
    };
    CautaPastrand(p, choice, btAddAtrib);
    AnuleazaGol(a, "CODATRIBUT");
}

void TFrmArticol::DCAtribAfterChoose(int64_t CodAtribut)
{
    TDataSet *a = ArticoleDB->NArtAtr;
    if (a->State() != dsEdit && a->State() != dsInsert)
        a->Edit();
    a->FieldByName("CODATRIBUT")->SetAsLargeInt(CodAtribut);
    a->Post();
}

void TFrmArticol::QlvDBButton5Click()
{
    TDataSet *pret = PretM();
    if (!pret || !pret->Active())
        return;
    auto *dc = static_cast<TCardLookup<TNCategPretDB> *>(DsCatPret);
    dc->Conecteaza();
    TQlvDBDataViewProps *p = dc->Props();
    if (!p)
        return;
    // one search per row: a choice fills and posts it (OnChooseCateg) and the next search starts on that category
    int64_t ultima = 0;
    for (;;)
    {
        Posteaza(pret);
        pret->Append();
        p->CreateSearch();
        QChar k(13);
        p->ShowSearch(k, QlvDBButton5, -1, ultima, 0);
        if (pret->State() == dsInsert && FaraCod(pret, "CODCATPRET"))
        {
            pret->Cancel();
            return;
        }
        if (FaraCod(pret, "CODCATPRET"))
            return;
        ultima = pret->FieldByName("CODCATPRET")->AsLargeInt();
    }
}

int TFrmArticol::RanduriParteneri()
{
    TDataSet *c = ArticoleDB->NARTCLI;
    if (!c->Active())
        return 0;
    TMemTable k(nullptr);
    k.CloneCursor(*c, true);
    k.SetFiltered(false);
    int n = 0;
    for (k.First(); !k.Eof(); k.Next())
        n += k.FieldByName("CODOBIECT")->AsLargeInt() == ArticoleDB->ObiectCurent;
    return n;
}

void TFrmArticol::QlvDBButton1Click()
{
    TDataSet *c = ArticoleDB ? ArticoleDB->NARTCLI : nullptr;
    if (!c || !c->Active())
        return;
    auto *dc = static_cast<TCardLookup<TDBPart> *>(DCCli);
    dc->Conecteaza();
    TQlvDBDataViewProps *p = dc->Props();
    if (!p)
        return;
    struct TMulti
    {
        bool &f;
        ~TMulti() { f = false; }
    } multi{flgSelMultiCli};
    flgSelMultiCli = true;
    Posteaza(c);
    const int inainte = RanduriParteneri();
    // the search stays open: every accepted partner is a row of its own
    const auto choice = p->OnChoose;
    p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose)
    {
        CanChoose = false;
        if (d && !d->IsEmpty())
            OnChooseCli(d);
    };
    CautaPastrand(p, choice, QlvDBButton1);
    // no partner taken: the object goes to partner classes instead
    if (RanduriParteneri() == inainte)
        GNArtCliEditButtonClick("SIMBOLCLASAP");
}

void TFrmArticol::QlvDBButton2Click()
{
    TDataSet *c = ArticoleDB ? ArticoleDB->NARTCLI : nullptr;
    if (c && c->Active() && !c->IsEmpty())
        c->Delete();
}

void TFrmArticol::ArataProgres(int Maxim)
{
    delete PProgres;
    PProgres = nullptr;
    if (Maxim <= 0)
        return;
    PProgres = new TPanel(this);
    PProgres->SetName("PProgres");
    PProgres->SetParent(PTop);
    PProgres->SetCaption("generez combinatii");
    PProgres->SetBounds(440, 4, 300, 40);
    auto *bara = new TProgressBar(PProgres);
    bara->SetName("BaraProgres");
    bara->SetParent(PProgres);
    bara->SetBounds(4, 24, 292, 12);
    bara->SetMax(Maxim);
    PProgres->BringToFront();
}

void TFrmArticol::AvanseazaProgres(int Pozitie)
{
    if (!PProgres)
        return;
    for (int i = 0; i < PProgres->ControlCount(); ++i)
        if (auto *b = dynamic_cast<TProgressBar *>(PProgres->Controls(i)))
            b->SetPosition(Pozitie);
    PProgres->Repaint();
}
