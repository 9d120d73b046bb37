// The offer window's resource (its header controls, the lines' grid, menus and lookups) and its lifecycle: what
// creation reads and builds, how showing lays the window out for the offer kind and the user's rights, the lines
// of an older offer taken over at the first activation, the article caches, the navigator's hooks and the small
// buttons.
#include "sales/offers/OfertaFrm.h"
#include "sales/LookupConexiuni.h"

#include "sales/offers/CompareOfe.h"
#include "sales/offers/ListOferta.h"
#include "sales/offers/NOfertaDB.h"
#include "production/data/NProiectDB.h"

#include "assets/ParcAutoDB.h"
#include "crm/NMesajeDB.h"
#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/ControaleDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvAlphaKeys.h"
#include "framework/utils/QlvHolder.h"
#include "framework/controls/QlvConst.h"
#include "framework/text/TextModules.h"
#include "lists/ListUtils.h"
#include "accounting/treasury/CSitDatorii.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/PersContactFrm.h"
#include "pricing/DiscUnit.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

// The offer window built last. The constructor sets it and the destructor clears it only while it
// still points to the window being destroyed, so with two windows alive, closing the older one
// does not lose the newer.
TFrmOferta *FrmOferta = nullptr;

// Registers one opening recipe per offer kind, customer and supplier. Both recipes build the same
// module and the same window; the kind travels only as the module's tag, so code further down has
// to ask the module which kind it is dealing with.
void InregistreazaOferteDoc()
{
    for (int32_t tip : {tipofe::Client, tipofe::Furnizor})
    {
        // A kind that already has an entry is left as it is, which lets this be called more than
        // once.
        if (AreEditForm(tip))
            continue;
        TRandEditForm r = RandEditForm(OfertaDB, &TOfertaDB::Make, &TOfertaDB::V_Oferta,
                                       [](TComponent *o) -> TComponent * { return new TFrmOferta(o); });
        // The kind is captured by value because the lambda is stored in the registration and runs
        // long after this loop variable is gone.
        r.Inainte = [tip](TQlvDBModule *m, const TDeschideEditFormArgs &) { m->SetTag(tip); };
        InregistreazaEditForm(tip, r);
    }
}

using doccontrole::Camp;
using doccontrole::Selector;
using doccontrole::Suma;
using intrarifrm::Bifa;
using intrarifrm::Buton;
using intrarifrm::Eticheta;
using intrarifrm::Panou;

namespace
{
using lookupconexiuni::Conexiune;
using lookupconexiuni::Leaga;

// Reads the global connection at the moment of the call. The connection callbacks below call it
// when they run, so they see the connection as it is then and not as it was when the window was
// built.
TConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

// Adds the column definitions in list order. Text columns get a length of 200 and the other types
// a size of 0. The order matters: UmpleCache fills these tables by position.
void Campuri(TMemTable *t, std::initializer_list<std::pair<const char *, TFieldType>> Lista)
{
    for (const auto &[nume, tip] : Lista)
        t->FieldDefs().Add(nume, tip, tip == ftString ? 200 : 0);
}

// Builds an empty in-memory table with one unique index over the given columns. The columns must
// be defined before CreateDataSet and the index named afterwards. The table has no owner, so the
// form deletes it in QlvDBEditFormDestroy. Because the index is unique, whatever fills the table
// must deliver one row per key; the queries in RefreshDsArt group by the same columns for that
// reason.
TMemTable *Cache(const char *Nume, std::initializer_list<std::pair<const char *, TFieldType>> Lista,
                 const char *Index, const char *CampuriIndex)
{
    auto *t = new TMemTable(nullptr);
    t->SetName(Nume);
    Campuri(t, Lista);
    t->CreateDataSet();
    t->IndexDefs().Add(Index, CampuriIndex, {ixPrimary, ixUnique});
    t->SetIndexName(Index);
    return t;
}

// Refills a cache column by column, by position, as text.
void UmpleCache(TMemTable *t, const String &Sql)
{
    // The old rows go first: the refill appends, and a row left behind with the same key would
    // collide with the unique index.
    t->EmptyDataSet();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText(Sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        t->Append();
        // Stops at the shorter of the two column lists and leaves a null as an untouched field.
        // Names play no part: the query's second column "Cnt" lands in the table's second column
        // "Count". Reordering a query without its table would therefore put values in the wrong
        // columns without any error about names.
        for (int i = 0; i < q.FieldCount() && i < t->FieldCount(); ++i)
            if (!q.Fields(i)->IsNull())
                t->Fields(i)->SetAsString(q.Fields(i)->AsString());
        t->Post();
    }
}
} // namespace

// Builds the window in dependency order: the grid needs its panel and line source, the connections
// need the selectors they are linked to, and the events need the columns and menus. Without an
// offer module the window is still built, but it has no data and QlvDBEditFormCreate is not run.
TFrmOferta::TFrmOferta(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmOferta");
    SetKeyPreview(true);
    SetBounds(20, 20, 1000, 640);
    CreeazaControale();
    CreeazaGrila();
    CreeazaMeniuri();
    CreeazaConexiuni();
    LegaEvenimente();
    // Set before the creation step below, so code called from there already finds this window
    // through the global.
    FrmOferta = this;
    if (OfertaDB)
    {
        // The data set is attached before the three handlers. Those lead to RefreshDsArt, which
        // needs the article caches, and the caches are made only in QlvDBEditFormCreate, further
        // down.
        MainSource()->SetDataSet(OfertaDB->Oferta);
        Nav->SetDataSource(MainSource());
        MainSource()->SetOnStateChange([this](TObject *s) { BaseDSStateChange(s); });
        MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
        MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
        QlvDBEditFormCreate(this);
    }
}

// The teardown runs in the destructor's body, while the controls and data sources owned by the
// form still exist; the base class releases those afterwards.
TFrmOferta::~TFrmOferta()
{
    QlvDBEditFormDestroy(this);
    if (FrmOferta == this)
        FrmOferta = nullptr;
}

// Returns the shared global module and not a pointer kept by this window. It can be null, so the
// callers that may run without a module test for it.
TOfertaDB *TFrmOferta::Modul() const
{
    return OfertaDB;
}

// False also when there is no module. "Not a customer offer" is therefore not the same as
// "supplier offer": with no module, or with a third kind, Client and Furnizor are both false.
bool TFrmOferta::Client() const
{
    return OfertaDB && OfertaDB->TipOferta() == tipofe::Client;
}

bool TFrmOferta::Furnizor() const
{
    return OfertaDB && OfertaDB->TipOferta() == tipofe::Furnizor;
}

// The header's data set, or null without a module. Being non-null does not mean it is open; HI
// tests that separately.
TDataSet *TFrmOferta::Antet() const
{
    return OfertaDB ? OfertaDB->Oferta : nullptr;
}

TDataSet *TFrmOferta::Linii() const
{
    return OfertaDB ? OfertaDB->Oferta1 : nullptr;
}

// Reads a header field as a whole number and never fails on missing data: no module, a closed
// header or an unknown field gives 0. Callers take 0 as "nothing chosen", as BeforeBCSImpStart
// does with the partner.
int64_t TFrmOferta::HI(const char *Camp) const
{
    TDataSet *h = Antet();
    TField *f = h && h->Active() ? h->FindField(Camp) : nullptr;
    return f ? f->AsLargeInt() : 0;
}

// Writes one header field, switching the header to edit when it is not already being edited or
// inserted. The value is not posted here. Unlike HI, it needs the module to exist and the field to
// be present.
void TFrmOferta::Scrie(const char *Camp, const Variant &Valoare)
{
    TDataSet *h = Antet();
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->FieldByName(Camp)->SetValue(Valoare);
}

// Reads a constant as a whole number. No constants object, a constant without a positive code, or
// a text that is not a whole number gives 0. Tests such as K("ValidTermenL") == 1 therefore read
// an absent constant as switched off. Where 0 has to differ from absent, use KLunar with its
// default.
int64_t TFrmOferta::K(const String &Simbol) const
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const String v = c->AsString();
    int64_t r = 0;
    return c->Cod > 0 && TryStrToInt64(Trim(v), r) ? r : 0;
}

// Reads a constant for the working year and month, with the caller choosing what an absent or
// unreadable value means. "OfeNoDialogSelAllArt" defaults to 2 and is compared with 1, so absence
// means off; "OfeZileSiDiscSelArt" defaults to 1, so absence means on. Without a working period
// both year and month are passed as 0.
int64_t TFrmOferta::KLunar(const String &Simbol, int64_t Implicit) const
{
    const int32_t an = g_AnLuna ? g_AnLuna->Lucru().An : 0, luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    int64_t r = 0;
    return TryStrToInt64(Trim(GetValConstanta(Simbol, an, luna)), r) ? r : Implicit;
}

// Finds a grid column by field name, ignoring case, since CreeazaGrila stores its keys in
// capitals. The answer is null for a field with no column, which is why every use tests the result
// before touching it.
TQlvDBColumn *TFrmOferta::Col(const String &Camp) const
{
    const auto it = FColoane.find(UpperCase(Camp));
    return it == FColoane.end() ? nullptr : it->second;
}

// Runs a lookup's query again so that it picks up parameters changed since it was opened.
// EnsureConnected comes first because the connection's callback is what supplies the data set; a
// connection that still has none afterwards is skipped.
void TFrmOferta::Redeschide(TQlvDBDataConnection *dc)
{
    if (dc)
        dc->EnsureConnected();
    if (!dc || !dc->DataSet())
        return;
    TDataSet *d = dc->DataSet();
    if (d->Active())
        d->Close();
    d->Open();
}

// ---- the resource

void TFrmOferta::CreeazaControale()
{
    // The four main panels are stacked: the buttons take 0 to 34, the header 34 to 184 (150 high),
    // the totals 184 to 212 (28 high), and the lines fill what is left. A change in one height has
    // to be carried into the tops of the panels below it.
    PTop = Panou(this, this, "PTop", String(), 0, 0, 1000, 34, alTop);
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("NavTool");
    Nav->SetParent(PTop);
    Nav->SetAlign(alRight);
    Nav->SetWidth(152);
    Nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    BDoc = Buton(this, PTop, "BDoc", "Comenzi", 2, 4, 60);
    BPrint = Buton(this, PTop, "BPrint", "&Listare", 64, 4, 50);
    BProforma = Buton(this, PTop, "BProforma", "Proforma", 116, 4, 60);
    BMaketa = Buton(this, PTop, "BMaketa", "...", 178, 4, 26);
    BQuelvar = Buton(this, PTop, "BQuelvar", "Q", 206, 4, 26);
    Baprobari = Buton(this, PTop, "Baprobari", "Aprobari", 234, 4, 60);
    // Hidden until QlvDBEditFormShow knows the offer kind and has read the approvals constant.
    Baprobari->SetVisible(false);
    bCompareOfe = Buton(this, PTop, "bCompareOfe", "Comp.", 296, 4, 46);
    bCompareOfe->SetHint("Comparare oferte");
    BToWord = Buton(this, PTop, "BToWord", "W", 344, 4, 26);
    BExtIes = Buton(this, PTop, "BExtIes", "Informatii suplimentare", 372, 4, 164);

    PHeader = Panou(this, this, "PHeader", String(), 0, 34, 1000, 150, alTop);
    // The status controls made here are the ones QlvDBEditFormShow hands to the document status,
    // which ties them to the current offer.
    CreeazaControaleStare(this, PHeader, 2, 2, "Oferta", 140, PRedCross, POpBloc, BArhiva, LArhiva, BExpert, LExpert,
                          BAsoc);
    Eticheta(this, PHeader, "LNumar", "Numar", 232, 5, 40);
    RNrDoc = Camp(this, PHeader, "RNrDoc", "NrDoc", 272, 3, 70);
    BCarnetDoc = Selector(this, PHeader, "BCarnetDoc", "Carnet document", "CarnetDoc", 346, 2, 100);
    Eticheta(this, PHeader, "LData", "Data cererii de oferta", 450, 5, 118);
    RData = Camp(this, PHeader, "RData", "DATACERERE", 570, 3, 76);
    Eticheta(this, PHeader, "LDataOf", "Data intocmirii", 650, 5, 80);
    // The control's name does not tell its field: this one edits DATAOFERTA, and QlvDBActiveEdit5
    // further down edits NRI. The field is the argument just before the position.
    QlvDBActiveEdit1 = Camp(this, PHeader, "QlvDBActiveEdit1", "DATAOFERTA", 732, 3, 76);
    ChkOperat = Bifa(this, PHeader, "ChkOperat", "Operat", "Operat", 812, 4, 62);
    ChkBlocat = Bifa(this, PHeader, "ChkBlocat", "Blocat", "Blocat", 874, 4, 62);
    ChkAnulat = Bifa(this, PHeader, "ChkAnulat", "Anulat", "Anulat", 936, 4, 62);

    Eticheta(this, PHeader, "LStart", "Valabila de la", 232, 31, 76);
    RDataStart = Camp(this, PHeader, "RDataStart", "DataStart", 310, 29, 76);
    Eticheta(this, PHeader, "LEnd", "pana la", 390, 31, 44);
    RDataEnd = Camp(this, PHeader, "RDataEnd", "DataEnd", 436, 29, 76);
    BEnd = Buton(this, PHeader, "BEnd", "...", 514, 28, 24);
    Eticheta(this, PHeader, "LNri", "Nr.Inreg:", 544, 31, 52);
    QlvDBActiveEdit5 = Camp(this, PHeader, "QlvDBActiveEdit5", "NRI", 598, 29, 70);
    Eticheta(this, PHeader, "LInCoT", "InCoTerms", 672, 31, 60);
    // Despite its name, this box edits TipLivrare, the delivery term. In each entry the code
    // stands before "==" and the text after it, with 0 for no term chosen. Renumbering the entries
    // would change the meaning of offers already stored.
    StareRestituire = iesirifrm::Combo(
        this, PHeader, "StareRestituire", "TipLivrare", 734, 28, 260,
        {"0==...", "1==EXW - Ex Works (named place of delivery)", "2==FCA - Free Carrier (named place of delivery)",
         "3==CPT - Carriage Paid To (named place of destination)",
         "4==CIP - Carriage and Insurance Paid to (named place of destination)",
         "5==DAT - Delivered at Terminal (named terminal at port or place of destination)",
         "6==DAP - Delivered at Place (named place of destination)",
         "7==DDP - Delivered Duty Paid (named place of destination)",
         "8==FAS - Free alongside ship (named port of shipment)", "9==FOB - Free on Board (named port of shipment) ",
         "10==CFR - Cost and Freight (named port of destination)",
         "11==CIF - Cost, Insurance and Freight (named port of destination)", "12==XXX - Alti termeni de livrare"});

    PPartener = Panou(this, PHeader, "PPartener", String(), 2, 56, 560, 56);
    BPart = Selector(this, PPartener, "BPart", "Client", "Partener", 2, 2, 300);
    bSold = Buton(this, PPartener, "bSold", "Sold", 306, 2, 50);
    BDiscPart = Buton(this, PPartener, "BDiscPart", "%Disc: ", 360, 2, 80);
    BSediu = Selector(this, PPartener, "BSediu", "Sediul", "CodLocatie", 2, 28, 180);
    BCodFiscal = Selector(this, PPartener, "BCodFiscal", "CF", "CodFiscal", 186, 28, 110);
    BContact = Selector(this, PPartener, "BContact", "Contact", "CodPersC", 300, 28, 140);
    // Takes exactly the rectangle of PPartener (2, 56, 560 by 56), so only one of the two panels
    // may be visible at a time. The window starts with the partner panel.
    PClasaPart = Panou(this, PHeader, "PClasaPart", String(), 2, 56, 560, 56);
    BClasaPart = Selector(this, PClasaPart, "BClasaPart", "Clasa Client", "CodClaseP", 2, 2, 300);
    PClasaPart->SetVisible(false);
    chkClaseP = Bifa(this, PHeader, "chkClaseP", " Pe clase de parteneri", "TipBeneficiar", 566, 58, 150);
    // This box and the one for all subunits work with the texts "True" and "False"; both texts
    // must be given, or one state of the box would not match what the field holds.
    chkClaseP->SetValueChecked("True");
    chkClaseP->SetValueUnchecked("False");
    QlvDBActiveCheckBox2 = Bifa(this, PHeader, "QlvDBActiveCheckBox2", "Valabila pe toate subunitatile",
                                "ToateSubunit", 720, 58, 180);
    QlvDBActiveCheckBox2->SetValueChecked("True");
    QlvDBActiveCheckBox2->SetValueUnchecked("False");
    ckFinaliz = Bifa(this, PHeader, "ckFinaliz", "FINALIZATA", "OFERTAT", 904, 58, 90);

    BMoneda = Selector(this, PHeader, "BMoneda", "Moneda", "Moneda", 566, 84, 100);
    BAgent = Selector(this, PHeader, "BAgent", "Agent", "Agent", 670, 84, 150);
    BComisionar = Selector(this, PHeader, "BComisionar", "Comisionar", "CodPartComis", 824, 84, 170);
    BAuto = Selector(this, PHeader, "BAuto", "Auto", "CodNParcAut", 2, 116, 110);
    bAnaliza = Selector(this, PHeader, "bAnaliza", "Analiza", "CodAnaliza", 116, 116, 130);
    Eticheta(this, PHeader, "LObs", "Observatii", 250, 119, 56);
    RObs = Camp(this, PHeader, "RObs", "Obs", 308, 117, 380);
    lProc = Eticheta(this, PHeader, "lProc", "%", 692, 119, 14);
    edProc = Camp(this, PHeader, "edProc", "ProcDisc", 708, 117, 50);
    // The percentage is only displayed here; it cannot be typed in.
    edProc->SetReadOnly(true);
    bDiscount = Buton(this, PHeader, "bDiscount", "Extradiscount", 760, 116, 90);
    BPretIntrare = Buton(this, PHeader, "BPretIntrare", "Pret intrare", 852, 116, 80);

    PTotaluri = Panou(this, this, "PTotaluri", String(), 0, 184, 1000, 28, alTop);
    Eticheta(this, PTotaluri, "LValDoc", "Valoare", 4, 6, 44);
    // Filled by the article engine, which receives this panel as PanelValDoc in InitDocArtContext.
    // The purchase and margin totals beside it are filled through the module instead, as in
    // AfterBCSImpDone.
    PValDoc = Suma(this, PTotaluri, "PValDoc", 50, 2, 100);
    Eticheta(this, PTotaluri, "LValAchiz", "Val.achizitie", 156, 6, 70);
    PValAchiz = Suma(this, PTotaluri, "PValAchiz", 228, 2, 100);
    Eticheta(this, PTotaluri, "LValMarja", "Marja", 334, 6, 40);
    PValMarja = Suma(this, PTotaluri, "PValMarja", 376, 2, 100);
    BDiscMaj = Buton(this, PTotaluri, "BDiscMaj", "Disc/Maj", 480, 2, 60);
    bAddArt = Buton(this, PTotaluri, "bAddArt", "&+", 544, 2, 26);
    BDelArt = Buton(this, PTotaluri, "BDelArt", "&-", 572, 2, 26);
    BAddSpec = Buton(this, PTotaluri, "BAddSpec", "&Adaug", 600, 2, 50);
    BFindText = Buton(this, PTotaluri, "BFindText", "Cauta", 652, 2, 50);
    BFindTextNext = Buton(this, PTotaluri, "BFindTextNext", "Urm.", 704, 2, 40);
    LDimensiuni = Eticheta(this, PTotaluri, "LDimensiuni", "Dimensiuni", 748, 6, 70);
    lLegenda = Eticheta(this, PTotaluri, "lLegenda", "Rosu: discount peste limita", 822, 6, 170);

    PLinii = Panou(this, this, "PLinii", String(), 0, 212, 1000, 420, alClient);
    // The five sources start without a data set. DSOferta1Ext and DsOfertaExt get theirs in
    // QlvDBEditFormCreate; DsOferta1, DSExtMaster and DSExtDetail get theirs in QlvDBEditFormShow,
    // the last two according to the offer kind.
    DsOferta1 = intrarifrm::Sursa(this, "DsOferta1");
    DSOferta1Ext = intrarifrm::Sursa(this, "DSOferta1Ext");
    DsOfertaExt = intrarifrm::Sursa(this, "DsOfertaExt");
    DSExtMaster = intrarifrm::Sursa(this, "DSExtMaster");
    DSExtDetail = intrarifrm::Sursa(this, "DSExtDetail");
}

// Builds the lines' grid from a table of field, title and read-only flag, and files each column by
// field name in FColoane. Everything that later changes a column goes through Col, so a field
// missing from this table simply has no column to change.
void TFrmOferta::CreeazaGrila()
{
    LArtDoc = iesirifrm::Grila(this, PLinii, "LArtDoc", DsOferta1, alClient);
    struct TDef
    {
        // The titles are those of a customer offer; QlvDBEditFormShow replaces three of them on
        // supplier offers.
        const char *Camp, *Titlu;
        bool ReadOnly;
    };
    // The order here is the order in which the columns are added. It has nothing to do with the
    // field positions used by the engines further down, which count the columns of the line data
    // set.
    const TDef coloane[] = {
        {"IndexLocal", "Nr", true},         {"DenObiect", "Articol", false},     {"CodExtOfe", "Cod oferta", false},
        {"DenUM", "UM", false},             {"CantMin", "Cant.min", false},      {"CantMax", "Cant.max", false},
        {"CANTOPTIM", "Cant.optima", false}, {"CantMinUM1", "Cant.UMs", false},  {"Pret", "Pret", false},
        {"ProcAdaos", "%Adaos", false},     {"ProcDiscount", "%Discount", false}, {"PU", "PU", false},
        {"PUReal", "Pu.real", true},        {"Valoare", "Valoare", true},        {"PretAchiz", "Pret achizitie", false},
        {"ValAchiz", "Val.achizitie", true}, {"Marja", "%Marja", true},          {"ValMarja", "Val.marja", true},
        {"PretRef", "Pret ref.", false},    {"ZileL", "Zile livr.", false},      {"ZileC", "Zile plata", false},
        {"D1", "D1", false},                {"D2", "D2", false},                 {"D3", "D3", false},
        {"DenArtCli", "Denumire la client", false}, {"CodExtCli", "Cod la client", false},
        {"CodLaClient", "Cod Ext.Cli.", false}, {"DataCertifI", "Data C.Ini.", false},
        {"DataCertifF", "Data C.Fin.", false}, {"CodCatPret", "Cat.pret", false},
        {"CodAnalizaNod", "Nod analiza", false}, {"CodCentru", "Centru cost", false}, {"GestAct", "Gestiune", false},
        {"Obs", "Observatii", false},
    };
    for (const TDef &d : coloane)
    {
        // The article's name gets a width of 200 and the other columns 70. Should the grid hand
        // back a column of another type, it stays out of FColoane and Col answers null for it.
        auto *c = dynamic_cast<TQlvDBColumn *>(
            AdaugaColoana(LArtDoc, d.Camp, d.Titlu, String(d.Camp) == "DenObiect" ? 200 : 70));
        if (!c)
            continue;
        c->SetReadOnly(d.ReadOnly);
        // The grid numbers this column by itself, which goes with its being read-only in the table
        // above.
        if (String(d.Camp) == "IndexLocal")
            c->SetIsAutonumbering(true);
        // Stored in capitals because Col looks names up in capitals; the table itself mixes
        // "CantMin" and "CANTOPTIM".
        FColoane[UpperCase(d.Camp)] = c;
    }
    if (TQlvDBColumn *c = Col("CodExtOfe"))
        c->OnTitleButtonClick = [this](TObject *) { CodExOfeTitleButtonClick(); };
}

// Creates the pop-up menus and ties their entries to the handlers. Entries that are shown, hidden
// or handed on later are kept in members; the others are created and tied in one statement and not
// touched again.
void TFrmOferta::CreeazaMeniuri()
{
    // The menu pointer is taken by reference, so the call fills the form's own member.
    auto meniu = [this](TPopupMenu *&p, const char *nume) {
        p = new TPopupMenu(this);
        p->SetName(nume);
    };
    meniu(PopupDoc, "PopupDoc");
    Actualizarecomenzicupreturidinoferta1 = intrarifrm::Meniu(
        this, PopupDoc, "Actualizarecomenzicupreturidinoferta1", "Actualizare toate comenzile cu termen in valabilitate oferta");
    Generarecomandacatreclient1 =
        intrarifrm::Meniu(this, PopupDoc, "Generarecomandacatreclient1", "Generare comanda catre client");
    meniu(PopupLink, "PopupLink");
    intrarifrm::Meniu(this, PopupLink, "SalvareSABLON1", "Salvare SABLON")->OnClick =
        [this](TObject *) { SalvareSABLONClick(); };
    intrarifrm::Meniu(this, PopupLink, "ImportdinSABLON1", "Import din SABLON")->OnClick =
        [this](TObject *) { ImportdinSABLONClick(); };
    MenuItem1 = intrarifrm::Meniu(this, PopupLink, "MenuItem1", "Constante  QUELVAR");
    MenuItem1->OnClick = [this](TObject *) { MenuItem1Click(); };
    Mesagerie1 = intrarifrm::Meniu(this, PopupLink, "Mesagerie1", "Mesagerie");
    Mesagerie1->OnClick = [this](TObject *) { Mesagerie1Click(); };
    Actualizarecomenzicupreturidinoferta1->OnClick = [this](TObject *) { Actualizarecomenzicupreturidinoferta1Click(); };
    Generarecomandacatreclient1->OnClick = [this](TObject *) { Generarecomandacatreclient1Click(); };
    abeleQuelvar1 = intrarifrm::Meniu(this, PopupLink, "abeleQuelvar1", "Tabele Quelvar");
    abeleQuelvar1->OnClick = [this](TObject *) { abeleQuelvar1Click(); };
    meniu(PopupQuelvar, "PopupQuelvar");
    intrarifrm::Meniu(this, PopupQuelvar, "Salvaredeavarie1", "Salvare de avarie")->OnClick =
        [this](TObject *) { SalvareDateClick(); };
    intrarifrm::Meniu(this, PopupQuelvar, "Restaurarestareavarie1", "Restaurare stare avarie")->OnClick =
        [this](TObject *) { RestaurareClick(); };
    meniu(PopUpAdd, "PopUpAdd");
    Importarticoledepeoferteclienti1 = intrarifrm::Meniu(this, PopUpAdd, "Importarticoledepeoferteclienti1",
                                                         "Import articole de pe oferte clienti");
    // Hidden by default and shown by QlvDBEditFormCreate on supplier offers only. The entry for
    // importing from the customer's orders works the same way, except that QlvDBEditFormShow
    // reveals it, on customer offers.
    Importarticoledepeoferteclienti1->SetVisible(false);
    intrarifrm::Meniu(this, PopUpAdd, "ImportOferte", "Import oferte")->OnClick =
        [this](TObject *) { ImportOferteClick(); };
    ImportOferteFurn = intrarifrm::Meniu(this, PopUpAdd, "ImportOferteFurn", "Import oferte furnizor");
    ImportOferteFurn->OnClick = [this](TObject *) { ImportOferteFurnClick(); };
    Importdatecertificatedinalteoferte1 = intrarifrm::Meniu(this, PopUpAdd, "Importdatecertificatedinalteoferte1",
                                                            "Import date certificate din alte oferte");
    Importdatecertificatedinalteoferte1->OnClick = [this](TObject *) { Importdatecertificatedinalteoferte1Click(); };
    // Gets no click handler here. PopUpAddPopup hands the entry to the exchange-file import each
    // time the menu opens.
    ImportOferteInFormatXLS1 =
        intrarifrm::Meniu(this, PopUpAdd, "ImportOferteInFormatXLS1", "Import oferte in format XLS");
    Importdincomenzileclientului1 =
        intrarifrm::Meniu(this, PopUpAdd, "Importdincomenzileclientului1", "Import din comenzile clientului");
    Importdincomenzileclientului1->SetVisible(false);
    Importarticoledepeiesiricatreclientulcurent1 =
        intrarifrm::Meniu(this, PopUpAdd, "Importarticoledepeiesiricatreclientulcurent1",
                          "Import articole de pe iesiri catre clientul curent");
    Importarticoledepeintraridelafurnizorulcurent1 =
        intrarifrm::Meniu(this, PopUpAdd, "Importarticoledepeintraridelafurnizorulcurent1",
                          "Import articole de pe intrari de la furnizorul curent");
    intrarifrm::Meniu(this, PopUpAdd, "Optionale", "Articole cu optionale asociate")->OnClick =
        [this](TObject *) { OptionaleClick(); };
    intrarifrm::Meniu(this, PopUpAdd, "Optionalepentruliniacurenta1", "Optionale pentru linia curenta")->OnClick =
        [this](TObject *) { Optionalepentruliniacurenta1Click(); };
    intrarifrm::Meniu(this, PopUpAdd, "AllArtFromGama", "Toate articolele cu marca selectata")->OnClick =
        [this](TObject *) { AllArtFromGamaClick(); };
    intrarifrm::Meniu(this, PopUpAdd, "Adaugaredinfisademasuratori1", "Fisa de masuratori")->OnClick =
        [this](TObject *) { Adaugaredinfisademasuratori1Click(); };
    Importarticoledepeoferteclienti1->OnClick = [this](TObject *) { Importarticoledepeoferteclienti1Click(); };
    Importdincomenzileclientului1->OnClick = [this](TObject *) { Importdincomenzileclientului1Click(); };
    Importarticoledepeiesiricatreclientulcurent1->OnClick = [this](TObject *)
    { Importarticoledepeiesiricatreclientulcurent1Click(); };
    Importarticoledepeintraridelafurnizorulcurent1->OnClick = [this](TObject *)
    { Importarticoledepeintraridelafurnizorulcurent1Click(); };
    meniu(PopupCodOferta, "PopupCodOferta");
    CodOfeCodExtern = intrarifrm::Meniu(this, PopupCodOferta, "CodOfeCodExtern", "Cod extern");
    // Both entries of this menu call the same method and differ only in the article field from
    // which the offer codes are remade.
    CodOfeCodExtern->OnClick = [this](TObject *) { RefaCodOferta("CodExtern"); };
    CodOfeCodGrEchiv = intrarifrm::Meniu(this, PopupCodOferta, "CodOfeCodGrEchiv", "Cod  grupa echivalenta");
    CodOfeCodGrEchiv->OnClick = [this](TObject *) { RefaCodOferta("CodGrEchiv"); };
}

// Declares where each lookup takes its rows from, then links the header selectors to those
// lookups. The modules are allocated inside the callbacks, so building the window does not by
// itself bring in a module; that happens when the lookup's callback runs.
void TFrmOferta::CreeazaConexiuni()
{
    Conexiune(this, DCPart, "DCPart", [this](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
        // Four lookups rest on the partner module: partners, locations, fiscal codes and
        // commission agents. Each takes a different view of it, so they do not share a cursor.
        c->SetDataSet(DBPart->ViewMic->GetView(0));
        // The validator is built on the data set of this connection, so a new connection needs a
        // new validator. On the first run the delete meets a null pointer, which does nothing. The
        // setting that follows has to be repeated for each new instance. The form owns the object
        // and deletes it in QlvDBEditFormDestroy.
        delete ValidarePart;
        ValidarePart = new TValidarePartener(c->DataSet());
        ValidarePart->CanChooseBlocked = false;
    });
    Conexiune(this, DCMonede, "DCMonede", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBMonede, &TDBMonede::Make, Main());
        c->SetDataSet(DBMonede->ViewMic->GetView(0));
    });
    Conexiune(this, DsLocatii, "DsLocatii", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
        c->SetDataSet(DBPart->ViewPromoOf->GetView(0));
    });
    Conexiune(this, DSCodFiscal, "DSCodFiscal", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
        c->SetDataSet(DBPart->ViewMicCodFisc->GetView(0));
    });
    Conexiune(this, DSPersC, "DSPersC", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBPersContact, &TDBPersContact::Make, Main());
        c->SetDataSet(DBPersContact->ViewMicContactPart->GetView(0));
    });
    Conexiune(this, DCPers, "DCPers", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Main());
        // Set on the module before its agents' view is fetched, so the view is obtained with the
        // restriction already in place.
        DBPers->Agent = 1;
        c->SetDataSet(DBPers->ViewMic_Agenti->GetView(0));
    });
    Conexiune(this, DCComisionar, "DCComisionar", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
        c->SetDataSet(DBPart->ViewMicComisionari->GetView(0));
    });
    Conexiune(this, DCClasePart, "DCClasePart", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBNClasePart, &TDBNClasePart::Make, Main());
        c->SetDataSet(DBNClasePart->ViewMic->GetView(0));
    });
    Conexiune(this, DCMasini, "DCMasini", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Main());
        c->SetDataSet(ParcAutoDB->ViewMic->GetView(0));
    });
    Conexiune(this, DCAnaliza, "DCAnaliza", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Main());
        c->SetDataSet(AnalizaDB->ViewMic->GetView(0));
    });
    Conexiune(this, DCAnalizaNod, "DCAnalizaNod", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Main());
        c->SetDataSet(AnalizaDB->ViewAnalizaNod->GetView(0));
    });
    Conexiune(this, DCCentreCost, "DCCentreCost", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, Main());
        c->SetDataSet(CentreCostDB->ViewMic->GetView(0));
    });
    Conexiune(this, DCAllGest, "DCAllGest", [this](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Main());
        // The constant is read when the callback runs. Only the value 2 selects ViewMic; every
        // other value, and an absent constant, which K reports as 0, selects ViewMicAllGest.
        c->SetDataSet((K("AllGest") == 2 ? DBGest->ViewMic : DBGest->ViewMicAllGest)->GetView(0));
    });
    Conexiune(this, DsCatPret, "DsCatPret", [](TQlvDBDataConnection *c) {
        // The partner module comes first because the price categories borrow its connection in the
        // next statement; in the reverse order DBPart could still be null there.
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
        TQlvDBModule::AllocModule(NCategPretDB, &TNCategPretDB::Make, DBPart->SQLConnection());
        c->SetDataSet(NCategPretDB->ViewMicCatPret->GetView(0));
    });
    Conexiune(this, DCProiect, "DCProiect", [](TQlvDBDataConnection *c) {
        TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Main());
        ProiectDB->InhibaListare = true;
        // The edit window is found by its class name, so the project form's header is not needed
        // here.
        ProiectDB->ViewMic->SetEditClass(FindEditFormClass("TFrmProiect"));
        c->SetDataSet(ProiectDB->ViewMic->GetView(0));
    });
    Conexiune(this, DCCarnetDoc, "DCCarnetDoc", [](TQlvDBDataConnection *c) {
        // The only lookup that allocates nothing: the document books belong to the offer module.
        // Without a module or a book the connection stays without a data set, a case that
        // Redeschide accepts.
        if (OfertaDB && OfertaDB->CarnetOferta())
            c->SetDataSet(OfertaDB->CarnetOferta()->ViewCarnet());
    });
    Conexiune(this, DCConst, "DCConst", [this](TQlvDBDataConnection *c) { DocConstConnect(this, c); });
    // Each link names the key column and then the column shown; several shown columns are
    // separated by semicolons, as in "NUME;PRENUME". The connections must exist before they are
    // linked. Those for analysis nodes, cost centres, stores, price categories, projects and
    // constants have no selector in the header and so no link here.
    Leaga(BPart, DCPart, "CODPART", "DEN_PART");
    Leaga(BSediu, DsLocatii, "CODAGENDA", "OBS");
    Leaga(BCodFiscal, DSCodFiscal, "COD_CODFISCAL", "CODFISCAL");
    Leaga(BContact, DSPersC, "CODPERSC", "NUME;PRENUME");
    Leaga(BClasaPart, DCClasePart, "CODCLASEP", "DEN_CLASEP");
    Leaga(BMoneda, DCMonede, "CODMONEDA", "DEN_MONEDA");
    Leaga(BAgent, DCPers, "CODPERS", "NUME;PRENUME");
    Leaga(BComisionar, DCComisionar, "CODPART", "DEN_PART");
    Leaga(BAuto, DCMasini, "CODNPARCAUT", "NRINREG");
    Leaga(bAnaliza, DCAnaliza, "CODANALIZA", "DEN_ANALIZA");
    Leaga(BCarnetDoc, DCCarnetDoc, "CODCARNET", "DENUMIRE");
}

// Ties controls, columns and data sources to the form's methods, then fills the replaceable
// functions through which those methods ask, inform and open other windows. The handlers call
// these functions and not the dialogs directly, so a caller can put another behaviour in their
// place without changing the handlers.
void TFrmOferta::LegaEvenimente()
{
    Nav->BeforeOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavToolBeforeOperation(o, op); };
    Nav->AfterOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavToolAfterOperation(o, op); };
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
    OnShow = [this](TObject *s) { QlvDBEditFormShow(s); };
    OnActivate = [this](TObject *s) { QlvDBEditFormActivate(s); };
    // The close action is not passed on, so closing keeps whatever action the form would take
    // anyway.
    OnClose = [this](TObject *s, TCloseAction &) { QlvDBEditFormClose(s); };
    BPart->OnComeback = [this](TObject *s) { BPartComeback(s); };
    BClasaPart->OnComeback = [this](TObject *s) { BClasaPartComeback(s); };
    BSediu->OnClick = [this](TObject *) { BSediuClick(); };
    BSediu->OnComeback = [this](TObject *)
    {
        // Going back from the list without a choice leaves the key at 0, and then nothing is
        // copied from the location.
        if (DsLocatii->DataSet() && BSediu->KeyValue() != 0)
            AfterLocatieChoosen(DsLocatii->DataSet());
    };
    BCodFiscal->OnClick = [this](TObject *) { BCodFiscalClick(); };
    BContact->OnClick = [this](TObject *) { BContactClick(); };
    BMoneda->OnClick = [this](TObject *)
    {
        // Abort raises the silent exception, which stops the click before it goes any further.
        // That is how BMonedaClick refuses a change of currency.
        if (!BMonedaClick())
            Abort();
    };
    bSold->OnClick = [this](TObject *) { bSoldClick(); };
    BEnd->OnClick = [this](TObject *) { BEndClick(); };
    BDoc->OnClick = [this](TObject *) { BDocClick(); };
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    BProforma->OnClick = [this](TObject *) { BProformaClick(); };
    bCompareOfe->OnClick = [this](TObject *) { bCompareOfeClick(); };
    BToWord->OnClick = [this](TObject *) { BToWordClick(); };
    BExtIes->OnClick = [this](TObject *) { BExtIesClick(); };
    BMaketa->OnClick = [this](TObject *) { BMaketaClick(); };
    BQuelvar->OnClick = [this](TObject *) { BQuelvarClick(); };
    BFindText->OnClick = [this](TObject *) { BFindTextClick(); };
    BFindTextNext->OnClick = [this](TObject *) { BFindTextNextClick(); };
    BDiscMaj->OnClick = [this](TObject *) { BDiscMajClick(); };
    Baprobari->OnClick = [this](TObject *) { BaprobariClick(); };
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    BAddSpec->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopUpAdd); };
    bDiscount->OnClick = [this](TObject *) { bDiscountClick(); };
    BPretIntrare->OnClick = [this](TObject *) { BPretIntrareClick(); };
    if (TQlvDBColumn *c = Col("PretAchiz"))
        c->OnTitleButtonClick = [this](TObject *) { LArtDocColumns36TitleButtonClick(); };
    // The unit price and the value share one handler here. On customer offers QlvDBEditFormShow
    // later replaces the handler of PU with an empty one, while Valoare keeps this one.
    for (const char *camp : {"PU", "Valoare"})
        if (TQlvDBColumn *c = Col(camp))
            c->OnTitleButtonClick = [this](TObject *) { LArtDocPUTitleButtonClick(); };
    if (TQlvDBColumn *c = Col("ZileL"))
        c->OnTitleButtonClick = [this](TObject *) { ZileLTitleButtonClick(); };
    if (TQlvDBColumn *c = Col("ZileC"))
        c->OnTitleButtonClick = [this](TObject *) { ZileCTitleButtonClick(); };
    if (TQlvDBColumn *c = Col("CANTOPTIM"))
        c->OnTitleButtonClick = [this](TObject *) { CantOptimTitleButtonClick(); };
    if (TQlvDBColumn *c = Col("DataCertifI"))
        c->OnTitleButtonClick = [this](TObject *) { DataCertifITitleButtonClick(); };
    if (TQlvDBColumn *c = Col("DataCertifF"))
        c->OnTitleButtonClick = [this](TObject *) { DataCertifFTitleButtonClick(); };
    LArtDoc->OnEditButtonClick = [this](TObject *) { LArtDocEditButtonClick(); };
    LArtDoc->OnDblClickInPoint = [this](TObject *, TPoint p) { LArtDocDblClickInPoint(p); };
    LArtDoc->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        // a line over a discount limit
        TDataSet *l = Linii();
        // The flag is read from the current record of the line set. Colour values hold blue, green
        // and red from high to low, so 0x00BFBFFF is full red with 191 of green and blue: the
        // light red that the legend under the header announces.
        if (c && l && l->Active() && !l->IsEmpty() && l->FieldByName("flgColor")->AsLargeInt() > 0)
            c->Brush()->SetColor(TColor(0x00BFBFFF));
    };
    BDiscPart->OnClick = [this](TObject *) { BDiscPartClick(); };
    if (TQlvDBColumn *c = Col("ProcAdaos"))
        c->OnTitleButtonClick = [this](TObject *) { ProcAdaosTitleButtonClick(); };
    if (TQlvDBColumn *c = Col("ProcDiscount"))
        c->OnTitleButtonClick = [this](TObject *) { ProcDiscountTitleButtonClick(); };
    BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    // Attached while DsOferta1 still has no data set. It gets one in QlvDBEditFormShow, and from
    // then on line changes reach these two handlers.
    DsOferta1->SetOnDataChange([this](TObject *s, TField *f) { DsOferta1DataChange(s, f); });
    DsOferta1->SetOnRecordChanged([this](TObject *s) { DsOferta1RecordChanged(s); });
    PopUpAdd->OnPopup = [this](TObject *) { PopUpAddPopup(); };

    // Only the Yes button counts as agreement; closing the dialog in any other way means no. The
    // second argument chooses just the default button, that is, what Enter answers.
    Intreaba = [](const String &m, bool da)
    { return MultiLangMsgDlg(m, String(), mtConfirmation, taCenter, {mbYes, mbNo}, da ? mbYes : mbNo, 0) == mrYes; };
    Informeaza = [](const String &m) { MultiLangMsgDlg(m, String(), mtInformation, taCenter, {mbOK}, mbOK, 0); };
    Eroare = [](const String &m) { MultiLangMsgDlg(m, String(), mtError, taCenter, {mbOK}, mbOK, 0); };
    Drept = [](const String &d) { return AccesGranted(d); };
    CereNumar = [](const String &t, const String &p, double &v, double mn, double mx)
    { return InputFloatValue(t, p, v, mn, mx); };
    Tastatura = [this](const String &titlu, String &text)
    { return TFrmAlphaKeys::Execute(titlu, false, true, nullptr, nullptr, text, this, String()); };
    AprobareMoneda = []()
    {
        // The dialog has no owner, so the pointer frees it on every way out. When
        // ExistaPrivilegiati answers no, the result is a refusal without the dialog being shown;
        // otherwise only OK approves.
        std::unique_ptr<TFrmPassPers> f(new TFrmPassPers(nullptr));
        if (!f->ExistaPrivilegiati("OFERTA", "MONEDA", String(), String(), "Modificare", true))
            return false;
        return f->ShowModal() == mrOk;
    };
    SituatieDatorii = [](int64_t part, int32_t moneda, TDateTime data, int32_t limita)
    {
        // These receive the results of the call and are dropped afterwards: whoever asks for the
        // debt situation gets no figures back from here.
        double sold = 0, comercial = 0;
        int32_t depasire = 0, facturi = 0, zile = 0;
        bool blocare = false;
        GetDatoriiPartener(tdClient, part, moneda, data, sold, comercial, depasire, facturi, zile, true, 0, false,
                           limita, blocare, 0, false);
    };
    DeschideLookup = [](TQlvDBLookup *b) { b->Click(); };
    Testare = []() { return Qlv_Testare; };
    CereVersiuneLista = [](int64_t Id, TComponent *Buton)
    { return CereVerLista(Id, Buton, false, "Versiuni posibile", false); };
    TiparesteLista = [](TListOferta &Lista) { return Lista.DoListare(String()); };
    ComparaOferte = [](int64_t Tip, int64_t Obiect, int64_t UM, TDateTime Start, TDateTime End)
    { DoShowCompareOfe(Tip, Obiect, UM, Start, End); };
    ArataModal = [](TForm *Dialog) { Dialog->ShowModal(); };
    AdaugaComanda = [](TAddNewDoc &Generator) { return Generator.DoAdaugaDoc(); };
    // Gives back the raw button and not a yes or no, because the caller has three answers to tell
    // apart: Yes, No and Cancel.
    IntreabaAnulare = [](const String &m)
    { return MultiLangMsgDlg(m, String(), mtConfirmation, taCenter, {mbYes, mbNo, mbCancel}, mbYes, 0); };
    CautaArticoleDoc = [this](TDataSet *View, const std::function<void(TDataSet *, bool &)> &Alegere)
    {
        // The choice function is held by reference, so the inner lambda is valid only while this
        // call runs and must not be stored for later.
        intrarifrm::CautaCuAlegere(View, BAddSpec, [&Alegere](QChar &, TDataSet *d, bool &poate) { Alegere(d, poate); });
    };
    AlegeOfertaImport = [this](TDataSet *View, int64_t &Cod)
    {
        // Cleared first, so leaving the search without a choice gives 0 and the function answers
        // false. If the choice fires more than once, the last offer stays.
        Cod = 0;
        intrarifrm::CautaCuAlegere(View, BAddSpec, [&Cod](QChar &, TDataSet *d, bool &)
                                   { Cod = d->FieldByName("CODOFERTA")->AsLargeInt(); });
        return Cod > 0;
    };
}

// ---- A. creation

void TFrmOferta::QlvDBEditFormCreate(TObject *)
{
    // No test for null here: the constructor calls this only when the module exists, and any other
    // caller must make sure of the same.
    TOfertaDB *m = Modul();
    // The module keeps a pointer to this window. Both closing and destruction take it back, each
    // only if it still points here.
    m->EditForm = this;
    // Read again at each activation, so a change of the constant reaches a window that is already
    // open.
    CodArtDisc = K("ArtDiscOfeC");
    DSOferta1Ext->SetDataSet(m->Oferta1Ext);
    DsOfertaExt->SetDataSet(m->OfertaExt);
    // A second pointer lent to the module; QlvDBEditFormDestroy clears it before the source goes
    // away with the form.
    m->DsOfertaExt = DsOfertaExt;
    flgFromImport = flgFromImportOfe = flgFromImportIes = flgFromImportIntr = flgFromImportGama = false;
    ValidTermenLivr = false;
    // The starting values for supplier offers as well: only the customer branch below reads the
    // constants behind them.
    ZileLivr = ExclSupl = ZileVal = 0;
    if (Client())
    {
        SetCaption(TextModul("Ml", "mlOfertaCatreClienti", "Oferta catre clienti"));
        BPart->SetCaption(TextModul("Ml", "mlClient", "Client"));
        ValidTermenLivr = K("ValidTermenL") == 1;
        ExclSupl = int32_t(K("OfePrAchizExclSupl"));
        ZileLivr = int32_t(K("TermenLiv"));
        // "TermenLiv" wins, and "ZileLivrare" is read only when the first is 0 or absent. With 0
        // and 14 the term is 14 days; with 7 and 14 it is 7.
        if (ZileLivr == 0)
            ZileLivr = int32_t(K("ZileLivrare"));
        ZileVal = int32_t(K("OfeCZileValabilitate"));
    }
    else if (Furnizor())
    {
        SetCaption(TextModul("Ml", "mlOfertaDeLaFurnizori", "Oferta de la furnizori"));
        BPart->SetCaption(TextModul("Ml", "mlFurnizor", "Furnizor"));
        Importarticoledepeoferteclienti1->SetVisible(true);
    }
    PretObj = new TPretVanzare();
    // The article caches must exist before the header next goes into edit or insert, since that
    // change of state refills them through RefreshDsArt.
    CreateDSArt();
    // Pairs the minimum quantity with its counterpart in the second unit; the next object does the
    // same for the optimum quantity. Both work on the module's line set, so they are deleted with
    // the form and do not outlive it by design of QlvDBEditFormDestroy.
    UMSpecObj = new TRelatieUMSpecObj(m->Oferta1, "CantMin", "CantMinUM1");
    UMSpecOptimObj = new TRelatieUMSpecObj(m->Oferta1, "CantOptim", "CantOptimUM1");
    NoDialogSelAll = KLunar("OfeNoDialogSelAllArt", 2) == 1;
    BCS = new TBCS(51, TImportBCS, m->Oferta1, tBCSXLSOferte);
    // The three hooks run in this order: before the import, which checks the partner and hides the
    // grid; after each imported line; and after the import, which shows the grid again and
    // refreshes the totals.
    BCS->FBeforeImportStart = [this](TObject *) { BeforeBCSImpStart(); };
    BCS->FAfterLinieImportata = [this](TDataSet *d) { AfterLinieBCSImportata(d); };
    BCS->FAfterImportDone = [this](TObject *) { AfterBCSImpDone(); };
    // On an offer that comes from an opportunity, the partner, the contact and the currency are
    // fixed, and the navigator gets a different set of options from the one given when it was
    // created.
    if (m->FromOportunitate)
    {
        Nav->SetNavigateOptions({noEdit});
        BPart->SetEnabled(false);
        BContact->SetEnabled(false);
        BMoneda->SetEnabled(false);
    }
    DoarCuOfertaFurn = K("CheckOfertaFurn") == 1;
    OfeCatPretRef = int32_t(K("OfeCatPretRef"));
    OldIdxLocal = 0;
}

// ---- B. showing

void TFrmOferta::QlvDBEditFormShow(TObject *)
{
    // Runs each time the window is shown. For that reason the article and discount engines are
    // deleted and built again, and settings that depend on the offer kind are assigned outright in
    // both directions wherever they could have been left over from an earlier showing.
    TOfertaDB *m = Modul();
    if (!m)
        return;
    const bool client = Client(), furnizor = Furnizor();
    // The lines are attached before the engines are built, because the discount engine is
    // constructed on this source.
    DsOferta1->SetDataSet(m->Oferta1);
    delete DocArtObj;
    DocArtObj = new TDocArticole(true);
    DocArtObj->AlwaysUMCorelata = KConst && UMCorelate(KConst);
    DocArtObj->BeforeArtSelected = [this](TDataSet *d, bool &ok) { BeforeArticolSelectat(d, ok); };
    DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // "Blind" means that the user lacks the BLIND right. It governs what is shown of the purchase
    // side.
    const bool blind = !Drept("BLIND");
    if (TSelectArtObj *s = DocArtObj->SelArt())
    {
        if (client)
            s->SetDoarFacturabile(true);
        s->Blind = blind;
    }
    BlindInfoStoc = blind;
    // The article engine is blind only outside customer offers, while its selector is blind for
    // both kinds. A user without the right who works on a customer offer thus has a blind selector
    // and an engine that is not blind.
    DocArtObj->Blind = blind && !client;
    ImportOferteFurn->SetVisible(client);
    Generarecomandacatreclient1->SetVisible(client);
    Importdatecertificatedinalteoferte1->SetVisible(furnizor);
    if (ArticoleDB)
    {
        if (ArticoleDB->ViewMicNartObj)
            ArticoleDB->ViewMicNartObj->UseInfo = true;
        if (ArticoleDB->ViewMic_Obj_Art)
            ArticoleDB->ViewMic_Obj_Art->UseInfo = true;
    }
    // The positions and tables must be in place before MasterRecordChange below, which makes the
    // engine take over the current offer.
    InitDocArtContext();
    DocArtObj->MasterRecordChange();
    // Earlier calls of this method did nothing because the engine did not exist yet, so its
    // editable flag has to be brought into line with the header now.
    CheckObiecteEditabile();
    delete DiscObj;
    DiscObj = new TDiscountIesObj(DsOferta1, [this](TObject *s, TField *f) { DsOferta1DataChange(s, f); });
    InitDiscObjContext();
    InitBCSContext();
    ImportOferteInFormatXLS1->SetVisible(BCS->InterfataActivata);
    AfterMasterTableRecordChanged();
    // Binds the status controls to the offer shown at this moment. When the user moves to another
    // offer, NavToolAfterOperation refreshes the state for the new record.
    if (TQlvDocStatus *st = m->DocStatus())
        st->InitControls(this, BArhiva, nullptr, LArhiva, nullptr, ChkOperat, ChkBlocat, ChkAnulat, POpBloc,
                         PRedCross, HI("Subunitatea"), HI("CodOferta"), BAsoc);
    for (const char *c : {"PretAchiz", "Marja", "ValMarja", "ValAchiz"})
        if (TQlvDBColumn *x = Col(c))
            x->SetVisible(client);
    // The layout is kept per window name and offer kind, so customer and supplier offers have
    // separate column arrangements. QlvDBEditFormClose saves it. The titles and restrictions below
    // are applied after this call and so are laid over the stored layout.
    LArtDoc->InitConfig(Name(), IntToStr(m->TipOferta()), "?");
    FRecodificareArtCodOfe = int32_t(KLunar("RecodificArtCodOfe", 0));
    fZileSiDiscSelArt = KLunar("OfeZileSiDiscSelArt", 1) == 1;
    BProforma->SetVisible(client);
    BAuto->SetVisible(client);
    BDiscPart->SetVisible(client);
    // Without the discount button, the balance button takes the height of the partner selector.
    if (!BDiscPart->Visible())
        bSold->SetHeight(BPart->Height());
    // Detached first, so an offer that is neither of the two kinds is left without extension
    // tables and the list at the end stays empty.
    DSExtMaster->SetDataSet(nullptr);
    DSExtDetail->SetDataSet(nullptr);
    Actualizarecomenzicupreturidinoferta1->SetVisible(false);
    auto titlu = [this](const char *c, const char *t)
    {
        if (TQlvDBColumn *x = Col(c))
            x->Title()->SetCaption(t);
    };
    if (furnizor)
    {
        DSExtMaster->SetDataSet(m->OFERTAFEXT);
        DSExtDetail->SetDataSet(m->OFERTAF1EXT);
        chkClaseP->SetVisible(false);
        titlu("DenArtCli", "Denumire la furnizor");
        titlu("CodExtCli", "Cod la furnizor");
        titlu("CodLaClient", "Cod Ext.Furn.");
        LArtDoc->AscundeColoana("ProcDiscount");
        // Assigned as true or false, so a showing after the constant was changed can also make the
        // three dimensions editable again.
        DimArtreadOnly = K("DuriReadOnly") == 1;
        for (const char *c : {"D1", "D2", "D3"})
            if (TQlvDBColumn *x = Col(c))
                x->SetReadOnly(DimArtreadOnly);
        Actualizarecomenzicupreturidinoferta1->SetVisible(true);
        BDiscMaj->SetVisible(false);
    }
    if (client)
    {
        DSExtMaster->SetDataSet(m->OfertaExt);
        DSExtDetail->SetDataSet(m->Oferta1Ext);
        titlu("DenArtCli", "Denumire la client");
        titlu("CodExtCli", "Cod la client");
        titlu("CodLaClient", "Cod Ext.Cli.");
        // An empty handler, and not a missing one, switches off the action that LegaEvenimente put
        // on this title.
        if (TQlvDBColumn *x = Col("PU"))
            x->OnTitleButtonClick = [](TObject *) {};
        Importdincomenzileclientului1->SetVisible(true);
        BDiscMaj->SetVisible(true);
    }
    // Without related units of measure the three dimensions have no use: their columns disappear,
    // and the legend moves from 822 to 748, the place of the label that is hidden.
    if (!(KConst && UMRelationate(KConst)))
    {
        for (const char *c : {"D1", "D2", "D3"})
            if (TQlvDBColumn *x = Col(c))
                x->SetVisible(false);
        lLegenda->SetLeft(LDimensiuni->Left());
        LDimensiuni->SetVisible(false);
    }
    flgValidareDuplicat = KLunar("OfeValidareDuplicat", 0) == 1;
    LArtDoc->ExpandToGridWidth();
    // Comes after the purchase columns were made visible for customer offers and after the layout
    // was loaded, so neither of them can bring the columns back for a user without the right.
    if (TSelectArtObj *s = DocArtObj->SelArt(); s && s->Blind)
        for (const char *c : {"Marja", "ValMarja", "PretAchiz", "ValAchiz"})
            if (TQlvDBColumn *x = Col(c))
                x->SetHidden(true);
    // Approvals concern supplier offers only, and only when the constant is 1. The "finalised" box
    // is then disabled, so the user cannot tick it by hand and go round the approval.
    AprobariOferta = K("AprobariOferte") == 1 && furnizor;
    Baprobari->SetVisible(AprobariOferta);
    if (AprobariOferta)
        ckFinaliz->SetEnabled(false);
    // Written as "not supplier" and, below, "not customer": each kind sees the import that suits
    // it, and an offer of neither kind would see both.
    Importarticoledepeiesiricatreclientulcurent1->SetVisible(!furnizor);
    Importarticoledepeintraridelafurnizorulcurent1->SetVisible(!client);
    if (K("CRMSelectArt") == 1)
        if (TSelectArtObj *s = DocArtObj->SelArt())
            s->SetDoarServiciiPostVanz(m->FromOportunitate);
    {
        // A setting per user, read with "0" as default, so sorting by article name stays available
        // unless the user has switched it off.
        if (ReadValueWithDefault(g_sUser(), "Oferta_Unsorted", "0", "Defaults.Ini") == "1")
            if (TQlvDBColumn *x = Col("DenObiect"))
                x->SetSortable(false);
    }
    // Rebuilt at each showing; without the clearing, every new showing would add the same sources
    // again.
    DSDesignList.clear();
    if (DSExtMaster->DataSet())
    {
        DSDesignList.push_back(DSExtMaster);
        m->Oferta->SetTblExtensie(dynamic_cast<TQlvDBTable *>(DSExtMaster->DataSet()));
    }
    if (DSExtDetail->DataSet())
    {
        DSDesignList.push_back(DSExtDetail);
        m->Oferta1->SetTblExtensie(dynamic_cast<TQlvDBTable *>(DSExtDetail->DataSet()));
    }
}

// ---- C. the first activation

void TFrmOferta::QlvDBEditFormActivate(TObject *)
{
    // Stands before the guard on purpose of order: this line runs at every activation, the rest of
    // the method once per window.
    CodArtDisc = K("ArtDiscOfeC");
    if (Activated)
        return;
    // Raised before the take-over starts, so an activation caused by a message shown during it
    // does not add the older offer's lines a second time.
    Activated = true;
    TOfertaDB *m = Modul();
    // Copies lines only when the offer was started from an opportunity and names an older offer;
    // otherwise the first activation changes nothing.
    if (m && m->FromOportunitate && m->OldCodOferta > 0)
        PreiaDinOfertaVeche();
}

void TFrmOferta::PreiaDinOfertaVeche()
{
    // the working year and month as the server's session holds them
    auto Lucru = [](const char *Functie)
    {
        // On PostgreSQL the function is read from like a table, with two null arguments, and the
        // answer is its QUELVAR_RESULT column. The other server calls it directly as a package
        // function.
        return Quelvar_POSTGRES ? "(SELECT R.QUELVAR_RESULT FROM <OWNER>.PKG_GLOBALS_" + String(Functie) + "(NULL, NULL) R)"
                                : "<OWNER>.PKG_GLOBALS." + String(Functie);
    };
    TOfertaDB *m = Modul();
    // The column names of this query are the names of the line set's fields, since the copying
    // below matches them by name. A column added here is copied as soon as the line set has a
    // field of that name.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // The stored quantities and prices are in the base unit and are turned back into the line's
    // unit. With 120 pieces stored at 2 and a ratio of 12, the line shows 10 boxes at 24; a markup
    // of 10 percent makes PU 26.4. A missing or zero ratio divides quantities by 1. The margin
    // uses the stored figures: bought at 1.5 and sold at 2 it is 25 percent, and its value 120
    // times 0.5, that is 60. Lines are renumbered from 1.
    q.SetSQLText(
        "SELECT O1.CodOferta1, O1.CodOferta, O1.CodObiect, O1.CodArticol, O1.UMSec,\r\n"
        "  O1.CantMin / COALESCE(NULLIF(U.Paritate, 0), 1) CantMin, O1.CantMax / COALESCE(NULLIF(U.Paritate, 0), 1) "
        "CantMax,\r\n"
        "  O1.Pret * COALESCE(U.Paritate, 1) Pret, O1.PretRef * COALESCE(U.Paritate, 1) PretRef,\r\n"
        "  O1.Pret * COALESCE(U.Paritate, 1) * Coalesce(1+O1.ProcAdaos/100,1) PU,\r\n"
        "  O1.Obs, O1.ZileL, O1.ZileC, O1.ProcAdaos, O1.ProcDiscount, O1.CodExtOfe, O1.CantMinUM1, O1.CANTOPTIM, "
        "O1.CANTOPTIMUM1,\r\n"
        "  O1.D1, O1.D2, O1.D3, O1.CODCATPRET, O1.PRETUM1, O1.Codproiect, O1.Datacertifi, O1.Datacertiff, "
        "O1.CODCENTRU, O1.PretAchiz,\r\n"
        "  ROW_NUMBER() OVER (PARTITION BY O1.CodOferta ORDER BY O1.IndexLocal, O1.CodOferta1 ASC) IndexLocal,\r\n"
        "  OBJ.Denumire DenObiect, OBJ.CODEXTERN, OBJ.CODINTERN, OBJ.CODVAMAL, PR.DEN_PART PRODUCATOR,\r\n"
        "  A.RelatieUM1, A.UM1, A.CODEXTERNART, CLS.DEN_CLASEA CLASAARTICOL,\r\n"
        "  U.Den_UM1 DenUM, U.Paritate, UM.DEN_UM DenUM1,\r\n"
        "  " + SQL_GETPROCENTTVA("a.CodArticol," + Lucru("GETANLUCRU") + "," + Lucru("GETLUNALUCRU")) + " PROCTVA,\r\n"
        "  CASE WHEN O1.CodArticol > 0 THEN 1 ELSE 0 END PeArticol,\r\n"
        "  CASE WHEN COALESCE(A.TIPARTICOL, '0') IN ('0', '2') THEN '=' ELSE 'S' END TipLinie,\r\n"
        "  CASE WHEN O1.PretAchiz > 0 THEN (O1.Pret - O1.PretAchiz)/NULLIF(O1.Pret, 0)*100 ELSE 0 END Marja,\r\n"
        "  CASE WHEN O1.PretAchiz > 0 THEN O1.CantMin*(O1.Pret - O1.PretAchiz) ELSE 0 END ValMarja\r\n"
        "FROM <OWNER>.OFERTA O\r\n"
        "  INNER JOIN <OWNER>.OFERTA1 O1 ON O1.CodOferta = O.CodOferta\r\n"
        "  LEFT JOIN <OWNER>.NUM1 U ON U.CodUM1 = O1.UMSec\r\n"
        "  LEFT JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CodObiect = O1.CodObiect\r\n"
        "  LEFT JOIN <OWNER>.NART A ON A.CodArticol = OBJ.CodArticol\r\n"
        "  LEFT JOIN <OWNER>.NPART PR ON PR.CodPart = OBJ.CODPRODUCATOR\r\n"
        "  LEFT JOIN <OWNER>.NCLASEA CLS ON CLS.CodClasea = A.Clasa\r\n"
        "  LEFT JOIN <OWNER>.NUM UM ON UM.CodUM = A.UM1\r\n"
        "WHERE O.CodOferta = " +
        IntToStr(m->OldCodOferta));
    q.Open();
    TDataSet *l = m->Oferta1;
    // the stored lines are consistent as they are: the line reactions would lay the markup over a price that has
    // it already and clear the purchase side
    flgFromImportOfe = true;
    // Lowers the flag on every way out, including an exception thrown by Append or by the query. A
    // flag left raised would keep the line reactions switched off for the rest of the window's
    // life.
    struct Coboara
    {
        bool &f;
        ~Coboara() { f = false; }
    } coboara{flgFromImportOfe};
    for (q.First(); !q.Eof(); q.Next())
    {
        l->Append();
        for (int i = 0; i < q.FieldCount(); ++i)
        {
            const String nume = q.Fields(i)->FieldName();
            // the appended lines keep the keys their append gave them: the older offer's keys would make the
            // save overwrite that offer's lines
            if (SameText(nume, "CodOferta1") || SameText(nume, "CodOferta"))
                continue;
            // Some columns of the query have no field in the line set; those are passed over.
            TField *f = l->FindField(nume);
            if (!f)
                continue;
            try
            {
                // Each column is posted on its own, so that a refused value costs only that
                // column. Every Post ends the editing, which is why the line is put into edit
                // again for the next one.
                if (l->State() != dsEdit && l->State() != dsInsert)
                    l->Edit();
                // A null is written as an explicit clear, so a default put there by the append
                // does not survive where the older offer had nothing.
                if (q.Fields(i)->IsNull())
                    f->Clear();
                else
                    f->SetAsString(q.Fields(i)->AsString());
                l->Post();
            }
            catch (const Exception &e)
            {
                // a column the line refuses is left out; the others follow
                MsgHolderTrace("Preluare oferta veche, " + nume + ": " + e.Message());
                if (l->State() == dsEdit || l->State() == dsInsert)
                    l->Cancel();
            }
        }
    }
}

// ---- D. taxes restricted to partner types

void TFrmOferta::checkRequirementsForTaxConstraints()
{
    // The partner is needed only when taxes are added automatically and some of them are
    // restricted to partner types. In every other case lines may be added before a partner is
    // chosen.
    if (!DocArtObj || !DocArtObj->FAutoTaxare || !(KConst && KConst->getExistaConstrangeriTaxe()))
        return;
    // When the partner is missing, the user gets the message and the partner selector is passed
    // along as the control concerned; the silent Abort then stops whatever the caller was about to
    // do.
    if (!TestAsInteger(Antet()->FieldByName("Partener"), 0, "Selecteaza partenerul !", BPart))
        Abort();
}

// ---- E. the exchange-file import

void TFrmOferta::BeforeBCSImpStart()
{
    // Stops the import before its first line when no partner is chosen, since the import works
    // with the partner's code set just below.
    if (HI("Partener") == 0)
    {
        Eroare("Selecteaza furnizor");
        BPart->SetFocus();
        Abort();
    }
    BCS->CodPart = HI("Partener");
    // The grid is hidden while lines pour in, which spares redrawing it for each one.
    // AfterBCSImpDone makes it visible again.
    if (BCS->InProcesareImport)
        LArtDoc->SetVisible(false);
}

void TFrmOferta::AfterLinieBCSImportata(TDataSet *)
{
    // The data set passed to the hook is not used: the work is done on the form's own lines, so
    // the line just imported must be the current record.
    TDataSet *l = Linii();
    // a partner's own code found the article: the line keeps it
    if (UpperCase(BCS->KeyIdArt) == "CODLAPARTENER" && l->Active() && !l->IsEmpty())
    {
        TryToEdit(l);
        l->FieldByName("CodExtCli")->SetAsString(BCS->ValIDCautare);
        TryToPost(l);
    }
    // Runs for each imported line, whichever code found the article.
    if (DocArtObj && l->Active() && !l->IsEmpty())
        DocArtObj->CheckTaxeFacturabile(false);
}

void TFrmOferta::AfterBCSImpDone()
{
    // Shown whether or not it was hidden at the start, so the grid cannot stay invisible after an
    // import. The totals are then computed once for the whole import, and the blind flag goes
    // along with them.
    LArtDoc->SetVisible(true);
    const bool blind = DocArtObj && DocArtObj->SelArt() && DocArtObj->SelArt()->Blind;
    Modul()->SetTotalAchiz(PValAchiz, blind);
    Modul()->SetTotalMarja(PValMarja, blind);
}

// ---- F. caches and editable state

void TFrmOferta::CreateDSArt()
{
    // One row per article on the offer. The order of these columns is a contract with the first
    // query in RefreshDsArt, which fills them by position; the two must be changed together.
    dsArtCli = Cache("dsArtCli",
                     {{"CodObiect", ftBCD}, {"Count", ftBCD}, {"DenArtCli", ftString}, {"CodExtCli", ftString},
                      {"CodLaClient", ftString}, {"CodExtOfe", ftString}, {"PretVanz", ftFMTBcd},
                      {"PretAchiz", ftFMTBcd}, {"PretRef", ftFMTBcd}, {"CatPret", ftBCD}, {"ProcAdaosNIR", ftFMTBcd},
                      {"RotValuta", ftBCD}, {"ProcTva", ftFMTBcd}, {"CodClaseP", ftBCD}},
                     "CodObiect", "CodObiect");
    // One row per article and pair of quantities, with "Count" saying how many lines share them.
    // It is filled by position from the second query in RefreshDsArt.
    dsArtCant = Cache("dsArtCant",
                      {{"CodObiect", ftBCD}, {"CantMin", ftFMTBcd}, {"CantMin1", ftFMTBcd}, {"Count", ftBCD},
                       {"PretFurn", ftFMTBcd}},
                      "Idx", "CodObiect;CantMin;CantMin1");
    // One row per line, keyed by its number and not by article, so the same article may appear
    // several times. RefreshDsArt only empties this table.
    dsArtPret = Cache("dsArtPret",
                      {{"IndexLocal", ftBCD}, {"CodObiect", ftBCD}, {"DenObiect", ftString}, {"CodIntern", ftString},
                       {"CodExtern", ftString}, {"CantMin", ftFMTBcd}, {"UMSec", ftInteger}, {"Paritate", ftFMTBcd},
                       {"Pret", ftFMTBcd}, {"PretVanz", ftFMTBcd}, {"SelPVanz", ftBoolean}, {"PretAchiz", ftFMTBcd},
                       {"SelPAchiz", ftBoolean}, {"PretFurn", ftFMTBcd}, {"SelPFurn", ftBoolean}, {"MonPFurn", ftInteger},
                       {"SimbFurn", ftString}, {"CatPret", ftInteger}, {"ProcAdaosNIR", ftFMTBcd},
                       {"RotValuta", ftInteger}, {"ProcTva", ftFMTBcd}, {"CodVamal", ftString},
                       {"Producator", ftString}, {"ClasaArticol", ftString}},
                      "Idx", "IndexLocal");
}

// Copies the header's state into the article engine: articles may be changed only while the header
// is being edited, inserted or searched by key. It must be called after the engine is built and at
// each change of state; before the engine exists it does nothing.
void TFrmOferta::CheckObiecteEditabile()
{
    if (!DocArtObj)
        return;
    const TDataSetState s = MainSource()->State();
    DocArtObj->FEditabil = s == dsEdit || s == dsInsert || s == dsSetKey;
}

// Refills the caches from the lines as the server's working table holds them. In browse state it
// returns at once, so the caches keep their last content until the next edit.
void TFrmOferta::RefreshDsArt()
{
    const TDataSetState s = MainSource()->State();
    if (s != dsEdit && s != dsInsert && s != dsSetKey)
        return;
    // An article on several lines is reduced to one row, each column taking its own maximum:
    // reference prices 10 and 12 give 12, and the codes beside it may come from the other line.
    // The prices and category given as 0 have no source in this query. Lines whose object is not
    // in the nomenclature drop out through the inner join.
    UmpleCache(dsArtCli,
               "SELECT O1.CodObiect, O1.Cnt, O1.DenArtCli, O1.CodExtCli, O1.CodLaClient, O1.CodExtOfe, 0 PretVanz, "
               "0 PretAchiz, O1.PretRef, 0 CatPret, OBJ.ProcAdaosNIR, OBJ.ROTVALUTA, O1.ProcTva, O1.CodClaseP\r\n"
               "FROM (SELECT CodObiect, COUNT(1) Cnt, Max(DenArtCli) DenArtCli, Max(CodExtCli) CodExtCli,\r\n"
               "             Max(CodLaClient) CodLaClient, Max(CodExtOfe) CodExtOfe, Max(PretRef) PretRef,\r\n"
               "             Max(ProcTva) ProcTva, Max(CodClaseP) CodClaseP\r\n"
               "      FROM <OWNER>.tmp_oferta1 GROUP BY CodObiect) o1\r\n"
               "  INNER JOIN <OWNER>.nartobj obj ON obj.codobiect = o1.codobiect");
    // The first quantity is turned into the base unit, so 10 boxes of 12 and 120 pieces meet under
    // the same 120, provided their second quantity is equal too. Nulls become 0 in the select and
    // in the grouping alike, which keeps the key columns filled.
    UmpleCache(dsArtCant, "SELECT CodObiect, COALESCE(CantMin * Paritate,0), COALESCE(CantMinUM1,0), COUNT(1), 0\r\n"
                          "FROM <OWNER>.tmp_oferta1\r\n"
                          "GROUP BY CodObiect, COALESCE(CantMin * Paritate,0), COALESCE(CantMinUM1,0)");
    dsArtPret->EmptyDataSet();
}

void TFrmOferta::BaseDSStateChange(TObject *)
{
    CheckObiecteEditabile();
    RefreshDsArt();
}

// ---- the engines' bindings (positions in the lines' column order)

void TFrmOferta::InitDocArtContext()
{
    // Tells the article engine where to find each value, as positions in the line set. The
    // discount and import engines below use the same numbering: 2 is the object, 4 the quantity,
    // 38 the price, 23 the reference price and 52 the real unit price. Inserting or moving a
    // column in the line set means correcting all three methods.
    TDocArticole *d = DocArtObj;
    TOfertaDB *m = Modul();
    d->fld_CodLinie = 0;
    d->fld_Obiect = 2;
    d->fld_UMSec = 3;
    d->fld_Cant = 4;
    d->fld_Pret2 = 5;
    d->fld_ZilePlata = 8;
    d->fld_ProcDisc = 10;
    d->fld_Pret3 = 23;
    d->fld_DenObiect = 31;
    d->fld_DenUM = 32;
    d->fld_Paritate = 33;
    d->fld_ProcTVA = 34;
    d->fld_Valoare = 35;
    d->fld_Pret = 38;
    d->fld_CodExtern = 43;
    d->fld_CodIntern = 44;
    d->fld_TipLinie = 49;
    d->fld_Pret4 = 52;
    d->fld_CodVamal = 65;
    d->fld_Producator = 66;
    d->fld_ClasaArticol = 67;
    d->MasterTable = m->Oferta;
    d->DocTable = m->Oferta1;
    d->PanelValDoc = PValDoc;
    d->CodFiscalLkp = BCodFiscal;
    // The kind is given to the engine and, where there is one, to its selector, so that the two
    // agree.
    d->SetTipDoc(m->TipOferta());
    if (TSelectArtObj *s = d->SelArt())
        s->TipDoc = m->TipOferta();
    d->FacturezTaxeAsociate = Client();
    // Set for customer offers only; for the others the engine keeps the value it was built with.
    // As QlvDBEditFormShow makes a new engine each time, no value from an earlier offer can
    // remain.
    if (Client())
        d->SetTipIO(4);
}

void TFrmOferta::InitDiscObjContext()
{
    // The same positions seen from the discount side: the original price is at 5, the markup at 9
    // and the discount at 10. Object and account both point to column 2, and the markup is given
    // by position as well as by name.
    TDiscountIesObj *d = DiscObj;
    d->fld_CodLinie = 0;
    d->fld_Obiect = 2;
    d->fld_Cont = 2;
    d->fld_Cant = 4;
    d->fld_PretOrig = 5;
    d->fld_AdDim = 9;
    d->sDenAdDim = "ProcAdaos";
    d->fld_ProcDisc = 10;
    d->fld_DenDiscount = 31;
    d->fld_DenUM = 32;
    d->fld_Paritate = 33;
    d->fld_ProcTVA = 34;
    d->fld_Valoare = 35;
    d->fld_PU = 38;
    d->fld_TipLinie = 49;
    d->fld_PUReal = 52;
    d->fld_Roto = 63;
    d->NeedRotunjirePret = true;
    // Kept last, once the positions and the rounding flag above are set.
    d->FilterManDataSets();
}

void TFrmOferta::InitBCSContext()
{
    // The positions the exchange-file import writes to. Those it shares with the other two
    // engines, such as 31 for the article's name and 33 for the unit ratio, must stay equal to
    // theirs.
    BCS->fld_CodObiect = 2;
    BCS->fld_UmSec = 3;
    BCS->fld_Cant = 4;
    BCS->fld_ObsLinie = 6;
    BCS->fld_ZileL = 7;
    BCS->fld_ZilePlata = 8;
    BCS->fld_AdDim = 9;
    BCS->fld_ProcDisc = 10;
    BCS->fld_D1 = 13;
    BCS->fld_D2 = 14;
    BCS->fld_D3 = 15;
    BCS->fld_CantOptim = 16;
    BCS->fld_CantMax = 17;
    BCS->fld_PretUM1 = 19;
    BCS->fld_PretRef = 23;
    BCS->fld_DenObiect = 31;
    BCS->fld_DenUM = 32;
    BCS->fld_Paritate = 33;
    BCS->fld_ProcTVA = 34;
    BCS->fld_DenLaClient = 36;
    BCS->fld_CodLaClient = 37;
    BCS->fld_Pret = 38;
}

void TFrmOferta::SetCommonInfo()
{
    // The base class goes first, so the values below replace its own. With a closed header only
    // the base values remain.
    TQlvDBEditForm::SetCommonInfo();
    if (!Antet() || !Antet()->Active())
        return;
    Qlv_CodDoc = HI("CodOferta");
    Qlv_TipDoc = HI("TipDoc");
    Qlv_Part = HI("Partener");
    Qlv_AGENDA = HI("CodLocatie");
    Qlv_Contact = HI("CodPersC");
    Qlv_Pers = HI("Agent");
    Qlv_SubunitateDoc = HI("Subunitatea");
    // Taken from the selector's text, while the values above are codes from the header.
    Qlv_Beneficiar = BPart->Text();
    // These three name the table of lines, its object column and the column that ties it to the
    // offer, for code that reads the articles of the current document without knowing its kind.
    Qlv_ObiecteTbl = "Oferta1";
    Qlv_ObiecteFDoc = "CodObiect";
    Qlv_CodObiecteTbl = "CodOferta";
}

// ---- G and H. the navigator

void TFrmOferta::NavToolBeforeOperation(TComponent *, TQlvDBNavigatorOperation Op)
{
    // The kind has to be fixed before the new header is appended.
    if (Op == nopAppend)
        SetTipOferta(Modul()->TipOferta());
    // The remembered line number belongs to the offer being left, so it is dropped on a new offer
    // and on moving to another. Nothing further down applies to these operations.
    if (Op == nopAppend || Op == nopNext || Op == nopPrev)
    {
        OldIdxLocal = 0;
        return;
    }
    if (Op != nopPost)
        return;
    // Comes before the discount question and for both offer kinds, so the discounts are worked out
    // on purchase prices that are already recalculated.
    if (K("OfeAplicCalcMarja") == 1)
        RecalculPAchiz();
    if (!Client())
        return;
    // How the reminder works: 1 asks every time, 3 applies the discounts without asking, and 4
    // asks only when the partner has discount criteria. With any other value, 0 for an absent
    // constant included, the offer is saved without a reminder. Mode 4 looks up the criteria
    // first, so the question does not appear for a partner without them.
    const int64_t mod = K("AtentionareDiscOfert");
    if ((mod != 1 && mod != 3 && mod != 4) || !DiscObj || OperatorAtentionat)
        return;
    bool aplica = false;
    if (mod == 3)
        aplica = true;
    else if (mod == 4)
        aplica = PartAreCriteriiDisc(HI("Partener")) &&
                 Intreaba("``Clientul are asignate criterii de discount.\r\rAplici aceste criterii ?", true);
    else
        aplica = Intreaba("Nu ai aplicat discount/majorare la aceasta factura  ! ## Lansez automat procedurile de "
                          "calcul  ?",
                          true);
    if (aplica)
    {
        // Goes through the button, so the effect is the same as when the user presses it. The flag
        // is raised only after that and only when the discounts were applied; after a refusal the
        // question comes again at the next save.
        BDiscMaj->Click();
        OperatorAtentionat = true;
    }
}

void TFrmOferta::NavToolAfterOperation(TComponent *, TQlvDBNavigatorOperation Op)
{
    // The reminder counts for one operation only, so the next save starts afresh.
    OperatorAtentionat = false;
    TOfertaDB *m = Modul();
    if (Op == nopAppend || Op == nopNext || Op == nopPrev)
    {
        // The status controls and the rest of the window are brought to the new record only when
        // the record has changed; a save stays on the same offer.
        if (TQlvDocStatus *st = m->DocStatus())
            st->ReflectActualState(HI("Subunitatea"), HI("CodOferta"));
        AfterMasterTableRecordChanged();
    }
    if (Op == nopPost && HI("TipDoc") == tipofe::Furnizor)
    {
        // After a supplier offer is saved: 1 carries the change into the orders directly, while 2
        // only tells the user to do it, and only for a partner marked as accepting variable
        // offers. Any other value does neither.
        const int64_t variabila = K("OfFurnVariabila");
        if (variabila == 1)
            updateComandaXOferta("updateComandaXOferta");
        else if (variabila == 2 && GetValInt(HI("Partener"), "CODPART", "PREOFEFURNVAR", "NPART") == 1)
            Informeaza("Atentie! Furnizorul are acceptata oferta variabila. #Trebuie actualizate comenzile furnizor "
                       "aferente!");
    }
    // Runs after every operation, since a save as well as a move can change what the user may
    // approve.
    SetAccesNivelAprobare();
}

// ---- closing and destruction

void TFrmOferta::QlvDBEditFormClose(TObject *)
{
    // The counterpart of InitConfig in QlvDBEditFormShow; the layout is saved under the offer kind
    // with which it was loaded.
    LArtDoc->SaveConfig();
    if (OfertaDB && OfertaDB->EditForm == this)
        OfertaDB->EditForm = nullptr;
}

void TFrmOferta::QlvDBEditFormDestroy(TObject *)
{
    // Repeated from the closing step because a window can be destroyed without having been closed.
    // The test keeps it from clearing a pointer that another window has set since.
    if (OfertaDB && OfertaDB->EditForm == this)
        OfertaDB->EditForm = nullptr;
    if (OfertaDB && OfertaDB->DsOfertaExt == DsOfertaExt)
        OfertaDB->DsOfertaExt = nullptr;
    // None of the objects below was given an owner, so they are deleted by hand. Each pointer is
    // set to null afterwards, which makes a second call harmless and lets the tests elsewhere,
    // such as the one in CheckObiecteEditabile, see that the object is gone.
    delete UMSpecObj;
    UMSpecObj = nullptr;
    delete UMSpecOptimObj;
    UMSpecOptimObj = nullptr;
    delete DocArtObj;
    DocArtObj = nullptr;
    delete DiscObj;
    DiscObj = nullptr;
    delete PretObj;
    PretObj = nullptr;
    delete dsArtCli;
    dsArtCli = nullptr;
    delete dsArtCant;
    dsArtCant = nullptr;
    delete dsArtPret;
    dsArtPret = nullptr;
    delete BCS;
    BCS = nullptr;
    delete ValidarePart;
    ValidarePart = nullptr;
}

// The form looks at the key first. If its handler consumes the key by setting it to 0, the base
// class receives 0 and does not act on it again.
void TFrmOferta::KeyDown(uint16_t &Key, TShiftState Shift)
{
    QlvDBEditFormKeyDown(this, Key);
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmOferta::QlvDBEditFormKeyDown(TObject *, uint16_t &Key)
{
    // 114 is F3. The form sees it before the focused control because key preview is on, and passes
    // it to the grid from anywhere in the window. With the focus already in the grid it is left
    // alone; otherwise the grid would handle the same key twice.
    if (Key == 114 && LArtDoc && !LArtDoc->Focused())
    {
        // the grid's own key handling, reached from outside it
        struct Grila : TQlvDBGrid
        {
            using TQlvDBGrid::KeyDown;
        };
        // The grid works on a copy and with no modifier keys, so Shift or Ctrl held with F3 makes
        // no difference on this path. The original key is then cleared whatever the grid did with
        // it.
        uint16_t k = Key;
        (LArtDoc->*(&Grila::KeyDown))(k, {});
        Key = 0;
    }
}

void TFrmOferta::QlvDBEditFormResize(TObject *)
{
    if (LArtDoc)
        LArtDoc->ExpandToGridWidth();
}

// ---- I. lookups and small buttons

void TFrmOferta::BeforeShowCC()
{
    // Prepares the list of cost centres for the article on the current line, by way of that
    // article's service account. It needs an existing line set; without the cost centre module
    // there is nothing to prepare.
    if (!CentreCostDB)
        return;
    // The list is first reopened with no account. If the article cannot be found below, the user
    // gets that list and not the one left from the previous line.
    CentreCostDB->CodCont = 0;
    Redeschide(DCCentreCost);
    const int64_t obiect = Linii()->FieldByName("CodObiect")->AsLargeInt();
    // Two steps in a fixed order: the object is looked up first, and the article code is then read
    // from the record found. The second part is evaluated only if the first succeeded, so a stale
    // record is not used.
    if (KConst && KConst->SetRecordNartObj(obiect) &&
        KConst->SetRecordNart(KConst->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt()))
    {
        CentreCostDB->CodCont = KConst->GetNArt()->FieldByName("ContServiciu")->AsLargeInt();
        Redeschide(DCCentreCost);
    }
}

void TFrmOferta::BDocClick()
{
    DoPopUpFromButton(BDoc, PopupDoc);
}

void TFrmOferta::BMaketaClick()
{
    DoPopUpFromButton(BMaketa, PopupLink);
}

void TFrmOferta::BQuelvarClick()
{
    DoPopUpFromButton(BQuelvar, PopupQuelvar);
}

void TFrmOferta::Mesagerie1Click()
{
    MessageFrm.MesajModal(String());
}

void TFrmOferta::BFindTextClick()
{
    LArtDoc->FindText();
}

void TFrmOferta::BFindTextNextClick()
{
    LArtDoc->FindNext();
}

void TFrmOferta::PopUpAddPopup()
{
    // Looks for files each time the menu opens, so the entry reflects what is there at that
    // moment. The same flag decides in QlvDBEditFormShow whether the entry is visible at all.
    if (BCS && BCS->InterfataActivata)
        BCS->CheckFilesToImport(ImportOferteInFormatXLS1);
}

// ---- the handlers the lines, discounts, purchase prices, orders and approvals fill





