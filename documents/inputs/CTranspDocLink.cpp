// The transport value of a carrier's invoice distributed over the input documents it carried.
#include "documents/inputs/CTranspDocLink.h"

#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// Null while no such window is open. BTransportClick in IntrariFrm.cpp points it at the window for
// the time of ShowModal and clears it afterwards; the destructor clears it too if it still points
// at the window being destroyed.
TETranspDocLink *ETranspDocLink = nullptr;

using namespace intrarifrm;

namespace
{
// These positions repeat the fINTRDOCTRANSP_ constants of IntrariCols.h, 0 to 10 in the same
// order. A column added or moved in INTRDOCTRANSP has to be changed in both places, since the
// compiler cannot compare them.
enum : int
{
    tCod = 0,
    tCodIntr = 1,
    tCodIntrLink = 2,
    tValTransport = 3,
    tDen_Part = 4,
    tNrDocLink = 5,
    tDataDocLink = 6,
    tPrefixDoc = 7,
    tVolTot = 8,
    tMasaTot = 9,
    tValTot = 10
};
} // namespace

// Controls and handlers are built here, while the data sets are attached at the first show. The
// window can therefore be constructed without IntrariDB, but showing it needs the module, because
// QlvDBEditFormShow uses it without a test.
TETranspDocLink::TETranspDocLink(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ETranspDocLink");
    SetCaption("Documente pe care repartizez valoarea documentului curent");
    SetBounds(60, 60, 760, 420);
    auto *sus = new TPanel(this);
    sus->SetName("PSus");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(70);
    sus->SetCaption(String());
    auto *l = new TLabel(this);
    l->SetName("LValoare");
    l->SetParent(sus);
    l->SetCaption("Valoare de repartizat");
    l->SetBounds(8, 11, 130, 16);
    DsMan = new TDataSource(this);
    DsMan->SetName("DsMan");
    EValoare = new TQlvDBActiveEdit(this);
    EValoare->SetName("EValoare");
    EValoare->SetParent(sus);
    EValoare->SetBounds(140, 8, 110, 22);
    EValoare->SetDataSource(DsMan);
    EValoare->SetDataField("Valoare");
    RTipRepSupl = new TQlvDBActiveRadioGroup(this);
    RTipRepSupl->SetName("RTipRepSupl");
    RTipRepSupl->SetParent(sus);
    RTipRepSupl->SetBounds(260, 2, 250, 62);
    RTipRepSupl->SetCaption("Repartizare dupa");
    for (const char *i : {" valoare", " masa", " volum"})
        RTipRepSupl->Items()->Add(i);
    {
        TStringList v;
        // The values follow the order of the captions above: value gives 0, mass 1, volume 2.
        // BRepartizClick decodes the same numbers from TipRepartizare, so a caption moved without
        // its number would distribute on another basis.
        v.SetCommaText("0,1,2");
        RTipRepSupl->SetValues(&v);
    }
    RTipRepSupl->SetDataSource(DsMan);
    RTipRepSupl->SetDataField("TipRepartizare");
    bAddArt = Buton(this, sus, "bAddArt", "&+", 520, 8, 40);
    bDelArt = Buton(this, sus, "bDelArt", "&-", 564, 8, 40);
    BRepartiz = Buton(this, sus, "BRepartiz", "Repar&tizare", 608, 8, 90);
    BClose = Buton(this, sus, "BClose", "I&esire", 608, 38, 90);
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    bDelArt->OnClick = [this](TObject *s) { BDelArtClick(s); };
    BRepartiz->OnClick = [this](TObject *s) { BRepartizClick(s); };
    // Closing returns mrCancel but rolls nothing back: links and shares already written to
    // INTRDOCTRANSP stay there, and the close handler releases just the helper table Man.
    BClose->SetModalResult(mrCancel);
    DsDocTransp = new TQlvDBDataSource(this);
    DsDocTransp->SetName("DsDocTransp");
    DCDocTransp = new TQlvDBDataConnection(this);
    DCDocTransp->SetName("DCDocTransp");
    // The view depends on the carrier of the current document, so it is not connected on its own;
    // bAddArtClick calls DCDocTranspConnect when no data set is attached yet.
    DCDocTransp->AutoConnect = false;
    DCDocTransp->OnConnect = [this](TObject *s) { DCDocTranspConnect(s); };
    GLista = new TQlvDBGrid(this);
    GLista->SetName("GLista");
    GLista->SetParent(this);
    GLista->SetAlign(alClient);
    GLista->SetDataSource(DsDocTransp);
    for (auto [c, t] : {std::pair{"PrefixDoc", "Doc"}, std::pair{"NrDocLink", "Numar"},
                        std::pair{"DataDocLink", "Data doc."}, std::pair{"DEN_PART", "Partener"},
                        std::pair{"ValTransport", "Valoare transport"}, std::pair{"VolTot", "Volum doc."},
                        std::pair{"MasaTot", "Masa doc."}, std::pair{"ValTot", "Valoare doc."}})
        AdaugaColoana(GLista, c, t, UpperCase(c) == "DEN_PART" ? 180 : 80);
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
    OnClose = [this](TObject *s, TCloseAction &) { QlvDBEditFormClose(s); };
    if (IntrariDB)
        MainSource()->SetDataSet(IntrariDB->IntrTable);
}

// The comparison protects the pointer of another instance: destroying a window that is not the
// registered one leaves the global as it is.
TETranspDocLink::~TETranspDocLink()
{
    if (ETranspDocLink == this)
        ETranspDocLink = nullptr;
}

// The flag is raised before the set-up runs, so a nested show cannot start it twice. The set-up
// belongs to one showing per instance, since closing frees Man; BTransportClick creates a new
// window for each click.
void TETranspDocLink::DoShow()
{
    if (!FPregatit)
    {
        FPregatit = true;
        QlvDBEditFormShow(this);
    }
    TQlvDBEditForm::DoShow();
}

// Adds the values of the lines whose service account is the one in the constant ContInregTransp,
// then converts the sum and rounds it to 2 decimals. Lines of 100 and 50 at a rate of 4.9 give 150
// x 4.9 = 735.
double TETranspDocLink::ValoareTransport()
{
    TDataSet *h = IntrariDB->IntrTable, *l = IntrariDB->Intrari1;
    double curs = h->Fields(fINTRARI_Curs)->AsFloat();
    // A document without a rate counts as being at rate 1; multiplying by 0 would lose the whole
    // sum.
    if (curs == 0)
        curs = 1;
    int64_t cont = 0;
    if (KConst)
    {
        TConstObj *c = KConst->GetConstObj("ContInregTransp", true);
        cont = c->AsInteger();
    }
    double suma = 0;
    TMemTable c(nullptr);
    // The loop walks a cloned cursor, so the current line of Intrari1, which the document window
    // shows, does not move.
    c.CloneCursor(*l);
    for (c.First(); !c.Eof(); c.Next())
    {
        const int64_t s = c.Fields(fINTRARI1_ContServ)->AsLargeInt();
        // Without the constant cont stays 0, and lines without a service account also hold 0. The
        // test on s keeps those from being taken for transport.
        if (s != 0 && s == cont)
            suma += c.Fields(fINTRARI1_Valoare)->AsFloat();
    }
    return QlvRound(suma * curs, 2);
}

// Man is an in-memory table with a single row, filled and posted before DsMan shows it. The
// proposed value comes from ValoareTransport and the user may overwrite it; the basis starts at 0,
// by value.
void TETranspDocLink::QlvDBEditFormShow(TObject *)
{
    GLista->InitConfig(Name(), String(), String());
    BClose->SetHeight(24);
    Man = std::make_unique<TMemTable>(nullptr);
    Man->FieldDefs().Add("Valoare", ftBCD);
    Man->FieldDefs().Add("TipRepartizare", ftInteger);
    Man->CreateDataSet();
    Man->Open();
    Man->Append();
    Man->FieldByName("Valoare")->SetAsFloat(ValoareTransport());
    Man->FieldByName("TipRepartizare")->SetAsInteger(0);
    Man->Post();
    DsMan->SetDataSet(Man.get());
    DsDocTransp->SetDataSet(IntrariDB->INTRDOCTRANSP);
    // Links may change just while the header is being inserted or edited. In browse state the
    // three buttons are disabled and the grid is read-only, so the window serves for viewing.
    const bool editabil = IntrariDB->IntrTable->NetState() != dsNetBrowse;
    for (TControl *b : {static_cast<TControl *>(bAddArt), static_cast<TControl *>(bDelArt),
                        static_cast<TControl *>(BRepartiz)})
        b->SetEnabled(editabil);
    GLista->SetReadOnly(!editabil);
}

void TETranspDocLink::DCDocTranspConnect(TObject *)
{
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    // The carrier is the partner of the current document. It is set before the view is requested,
    // so that the view is asked for with this carrier in place.
    ProiectSecDB->SetCodTransportator(IntrariDB->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt());
    // The window's address cut to its low 30 bits serves as the key of the view; the result is a
    // non-negative number that fits a 32-bit integer.
    DCDocTransp->SetDataSet(ProiectSecDB->ViewMicDocTransp->GetView(intptr_t(this) & 0x3FFFFFFF));
    if (TQlvDBDataViewProps *p = DCDocTransp->Props())
        p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseDocTransp(k, d, c); };
}

void TETranspDocLink::bAddArtClick(TObject *)
{
    if (!DCDocTransp->DataSet())
        DCDocTranspConnect(this);
    TQlvDBDataViewProps *p = DCDocTransp->Props();
    if (!p)
        return;
    String part;
    // The partner's name is read from the caption of the control named BPart in the document
    // window. With no such window, or after renaming that control, the search caption simply ends
    // without a name.
    if (IntrariDB->IntrEditForm)
        if (auto *b = dynamic_cast<TQlvDBLookup *>(IntrariDB->IntrEditForm->FindComponent("BPart")))
            part = b->Caption();
    ProiectSecDB->ViewMicDocTransp->SetCaption("Documente pe care figureaza ca transportator " + part);
    QChar k(13);
    p->ShowSearch(k, bAddArt, -1, -1, -1);
}

// Adds the chosen document as a link. CanChoose is false on every path, because the row is copied
// here by hand. ValTransport stays unset until BRepartizClick computes the shares.
void TETranspDocLink::OnChooseDocTransp(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    TDataSet *t = IntrariDB->INTRDOCTRANSP;
    // A row still being edited is posted first, so that the duplicate search below sees it as
    // well.
    Post(t);
    const int64_t cod = DataSet->FieldByName("CodIntr")->AsLargeInt();
    TMemTable c(nullptr);
    c.CloneCursor(*t);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(tCodIntrLink)->AsLargeInt() == cod)
        {
            MultiLangMsgDlg("Ai mai selectat acest document", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
            return;
        }
    double vol = 0, masa = 0, val = 0;
    // The sums are read before Append: if the query raises an error, no half-filled link is left
    // in the table.
    GetSumeDoc(cod, vol, masa, val);
    t->Append();
    t->Fields(tCodIntrLink)->SetAsLargeInt(cod);
    t->Fields(tDen_Part)->SetAsString(DataSet->FieldByName("DEN_PART")->AsString());
    t->Fields(tNrDocLink)->SetValue(DataSet->FieldByName("NrDoc")->Value());
    t->Fields(tPrefixDoc)->SetAsString(DataSet->FieldByName("PrefixDoc")->AsString());
    t->Fields(tDataDocLink)->SetValue(DataSet->FieldByName("DataDoc")->Value());
    t->Fields(tValTot)->SetAsFloat(val);
    t->Fields(tMasaTot)->SetAsFloat(masa);
    t->Fields(tVolTot)->SetAsFloat(vol);
    t->Post();
}

void TETranspDocLink::GetSumeDoc(int64_t CodIntr, double &VolTot, double &MasaTot, double &ValTot)
{
    VolTot = MasaTot = ValTot = 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The LEFT JOIN keeps lines whose object is not found: they add nothing to volume and mass but
    // still count in the value. Three pieces of mass 2 at price 10 add 6 to MASATOT and 30 to
    // VALTOT. A document without lines still returns one row, with null sums.
    q.SetSQLText("SELECT SUM(COALESCE(O.VOLUM, 0) * COALESCE(L.CANT, 0)) AS VOLTOT, "
                 "SUM(COALESCE(O.MASA, 0) * COALESCE(L.CANT, 0)) AS MASATOT, "
                 "SUM(COALESCE(L.PU, 0) * COALESCE(L.CANT, 0)) AS VALTOT "
                 "FROM <OWNER>.INTRARI1 L LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = L.CODOBIECT "
                 "WHERE L.CODINTR = " +
                 IntToStr(CodIntr));
    q.Open();
    if (q.IsEmpty())
        return;
    VolTot = q.FieldByName("VOLTOT")->AsFloat();
    MasaTot = q.FieldByName("MASATOT")->AsFloat();
    ValTot = q.FieldByName("VALTOT")->AsFloat();
}

void TETranspDocLink::BDelArtClick(TObject *)
{
    TDataSet *t = IntrariDB->INTRDOCTRANSP;
    // A pending edit is posted before the delete, and an empty table is left alone because it has
    // no current row to remove.
    Post(t);
    if (!t->IsEmpty())
        t->Delete();
}

// Gives each link the part of the value that its basis has in the total. With 200 to distribute by
// mass over documents of 30 and 70, the shares are 30 x 200 / 100 = 60 and 140. A later run
// overwrites the earlier shares.
void TETranspDocLink::BRepartizClick(TObject *)
{
    Post(Man.get());
    const double v = Man->FieldByName("Valoare")->AsFloat();
    if (v == 0)
        return;
    const int tip = int(Man->FieldByName("TipRepartizare")->AsLargeInt());
    // Basis 1 takes the mass column and 2 the volume column; 0 and any other number fall to the
    // value column.
    const int col = tip == 1 ? tMasaTot : tip == 2 ? tVolTot : tValTot;
    TDataSet *t = IntrariDB->INTRDOCTRANSP;
    Post(t);
    double total = 0;
    for (t->First(); !t->Eof(); t->Next())
        total += t->Fields(col)->AsFloat();
    // With a total of 0 there is nothing to divide by, so the method leaves and the shares already
    // stored remain.
    if (total == 0)
        return;
    for (t->First(); !t->Eof(); t->Next())
    {
        t->Edit();
        t->Fields(tValTransport)->SetAsFloat(t->Fields(col)->AsFloat() * v / total);
        t->Post();
    }
}

void TETranspDocLink::QlvDBEditFormResize(TObject *)
{
    GLista->ExpandToGridWidth();
}

void TETranspDocLink::QlvDBEditFormClose(TObject *)
{
    // The source lets go of the table before it is freed; otherwise the bound edit and radio group
    // would still refer to a destroyed data set.
    DsMan->SetDataSet(nullptr);
    Man.reset();
}
