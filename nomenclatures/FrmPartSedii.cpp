// The partner card: locations, delegates, contact persons and fiscal codes.
#include "nomenclatures/FrmPart.h"

#include "documents/CfgTableEdit.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/FrmPartCommon.h"
#include "framework/data/QlvServerTexts.h"
#include "nomenclatures/GoogleMaps.h"
#include "nomenclatures/NPartDB.h"
#include "tools/DetailAnLuna.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"


#include <memory>

using namespace partcard;

namespace
{
// Null while the card has no data module. The button handlers test for that before they call the
// setters below, which use the result without a test.
TDataSet *Sedii() { return DBPart ? DBPart->NAgenda : nullptr; }

void Avertizare(const String &Msg) { qlvdata::ShowMessage(Msg, "Atentie", qlvdata::TMsgDlgKind::Warning); }

// One aggregate count over the document tables, wrapped so that both dialects take it.
int64_t NumarDocumente(std::initializer_list<std::pair<const char *, const char *>> Surse, int64_t Cod)
{
    // Each source adds one SELECT COUNT(*), and the outer query sums them. UNION ALL is needed
    // because a plain UNION merges equal rows: counts of 3 and 3 would come out as 3 instead of 6.
    // The table and column names are literals from the callers, and the key enters the text as a
    // number.
    String sql;
    for (const auto &[t, c] : Surse)
        sql += String(sql.isEmpty() ? "" : " UNION ALL ") + "SELECT COUNT(*) NR FROM <OWNER>." + t + " WHERE " + c +
               " = " + IntToStr(Cod);
    return SQLNumar(NVLConnection(Qlv32_MainSQLConnection), "SELECT SUM(NR) FROM (" + sql + ") a_pg");
}

// The index is the SEDIUSOCIAL value itself. From 1 to 7 it is a sum of bits: 1 for delivery, 2
// for billing, 4 for the registered office, so 6 reads as social+facturare. Value 9 is a separate
// kind, yet it has bit 1 set and bit 2 clear, so the bit tests in this code treat it as a delivery
// location that does not bill. The order of the entries must not change.
const char *const CaptiiTipSediu[10] = {"",       "livrare",          "facturare",
                                        "facturare+livrare",        "social",
                                        "social+livrare",           "social+facturare",
                                        "social+facturare+livrare", "-",
                                        "livrare la beneficiar"};

// The rows of a table (all, or only those its filter shows) as display texts with codes, the table left where it
// stood.
std::vector<std::pair<String, int64_t>> Linii(TDataSet *t, const char *Cod, const char *Text,
                                              const std::function<bool(TDataSet *)> &Filtru = {}, bool Toate = true)
{
    std::vector<std::pair<String, int64_t>> r;
    if (!t || !t->Active())
        return r;
    TMemTable c;
    // The walk runs on a clone with its own position, so the user's grid does not scroll and no
    // scroll event is raised on the original table. A missing or closed table gives an empty list.
    c.CloneCursor(*t, Toate);
    for (c.First(); !c.Eof(); c.Next())
        if (!Filtru || Filtru(&c))
            r.emplace_back(c.FieldByName(Text)->AsString(), c.FieldByName(Cod)->AsLargeInt());
    return r;
}
} // namespace

// Builds the locations page. gRAgendaSS must have been created before this runs, because its
// button handler is attached here together with that of gAgendaSS.
void TFrmPart::CreeazaPagina3()
{
    TipSediu = new TQlvRadioGroup(this);
    TipSediu->SetName("TipSediu");
    TipSediu->SetParent(Tab3);
    TipSediu->SetBounds(8, 4, 760, 30);
    TipSediu->SetColumns(3);
    for (const char *i : {"Informatii despre sediile partenerului", "Adresa de livrare direct la beneficiar",
                          "Afiseaza toate inregistrarile"})
        TipSediu->Items()->Add(i);
    TipSediu->SetItemIndex(0);
    // Attached after the first choice is set, so setting that choice cannot run TipSediuClick
    // while the page is still being built.
    TipSediu->OnClick = [this](TObject *) { TipSediuClick(); };
    gAgendaSS = Grila(this, Tab3, DSAgendaSS, "gAgendaSS",
                      {{"OBS", "Denumire sediu"}, {"SEDIUSOCIAL", "Tip sediu"}, {"CODFISCAL", "Cod fiscal"},
                       {"FACTURARE", "Sediu de facturare"}, {"INACTIV", "Inactiv"}, {"TRANSPCLIENT", "Transport"},
                       {"CODAGENT", "Agent"}},
                      8, 40, 760, 180);
    // These columns are filled through the cell button and the chain of branches in butonSediu. A
    // new button column needs both an entry here and a branch there. Coloana's result is used
    // without a test, so the names must match the grid definition above.
    for (const char *c : {"SEDIUSOCIAL", "CODFISCAL", "FACTURARE", "INACTIV", "TRANSPCLIENT"})
        Coloana(gAgendaSS, c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    auto butonSediu = [this](TQlvDBGrid *g)
    {
        // One handler serves both grids. The grid only tells which column was clicked; the row
        // that changes is the current one of the locations table. A branch that writes falls
        // through to the PostDaca at the end, while the early returns leave the row as it was.
        g->OnEditButtonClick = [this, g](TObject *)
        {
            TDataSet *a = Sedii();
            TField *f = g->SelectedField();
            if (!a || !a->Active() || a->IsEmpty() || !f)
                return;
            const String n = f->FieldName().toUpper();
            if (n == "SEDIUSOCIAL")
            {
                // While the beneficiary addresses are shown, the type is fixed at 9 and cannot be
                // chosen.
                if (DBPart->LivrareLaBeneficiar)
                    return;
                const int64_t v = Alege(g, String(), TipuriSediu(), a->FieldByName("SEDIUSOCIAL")->AsInteger(), 9);
                // No location type is zero or negative, so only a positive answer counts as a
                // choice.
                if (v > 0)
                    SetTipSediu(int(v));
            }
            else if (n == "CODFISCAL")
            {
                const int32_t tip = int32_t(a->FieldByName("SEDIUSOCIAL")->AsInteger());
                // A location of type 1 only delivers and carries no fiscal code, so there is
                // nothing to choose. Types such as 3 or 5, which also bill or are the registered
                // office, go on.
                if (tip == 1)
                    return;
                TDataSet *cf = DBPart->NPartCodFisc;
                // A fiscal code still being typed is posted first so that it can appear in the
                // list.
                PostDaca(cf);
                auto l = Linii(cf, "CODPARTCODFISC", "CODFISCAL");
                if (l.empty())
                {
                    qlvdata::ShowMessage("Nu ai introdus nici un cod fiscal pentru acest partener", String(),
                                         qlvdata::TMsgDlgKind::Information);
                    return;
                }
                // Code 0 stands for "no fiscal code" and is put at the top. It is added after the
                // empty test, which would otherwise never find the list empty.
                l.insert(l.begin(), {String("... nedefinit ..."), 0});
                const int64_t c = Alege(g, "Selecteaza cod fiscal", l, a->FieldByName("COD_CODFISCAL")->AsLargeInt());
                // Zero is a valid answer here, unlike for the type, so only negative values count
                // as giving up. The loop then finds the display text that belongs to the chosen
                // code.
                if (c >= 0)
                    for (const auto &[t, k] : l)
                        if (k == c)
                            AlegeCodFiscal(c, t);
            }
            else if (n == "INACTIV")
            {
                TryToEdit(a);
                // Anything other than 1, a null included, reads as active and becomes 1.
                a->FieldByName("INACTIV")->SetAsInteger(a->FieldByName("INACTIV")->AsInteger() == 1 ? 0 : 1);
            }
            else if (n == "TRANSPCLIENT")
            {
                TryToEdit(a);
                const int32_t v = int32_t(a->FieldByName("TRANSPCLIENT")->AsInteger());
                // Steps through 1, 2, 3 and back to 1. An unset or out-of-range value starts at 1.
                a->FieldByName("TRANSPCLIENT")->SetAsInteger(v <= 0 || v >= 3 ? 1 : v + 1);
            }
            else if (n == "FACTURARE")
            {
                const int32_t tip = int32_t(a->FieldByName("SEDIUSOCIAL")->AsInteger());
                // A billing location is chosen only for a location that delivers but does not bill
                // itself. Types 1, 5 and 9 pass; type 3 is refused because it has the billing bit,
                // and type 4 because it does not deliver.
                if ((tip & 2) != 0 || (tip & 1) == 0)
                {
                    MessageBeep(0);
                    return;
                }
                const int64_t eu = a->FieldByName("CODAGENDA")->AsLargeInt();
                // Offers the other locations that have the billing bit. All rows are read, not
                // just those the radio group's filter shows, so a beneficiary address can still be
                // given a billing location that is hidden from the grid at that moment.
                auto l = Linii(a, "CODAGENDA", "OBS",
                               [eu](TDataSet *d)
                               {
                                   return (d->FieldByName("SEDIUSOCIAL")->AsInteger() & 2) != 0 &&
                                          d->FieldByName("CODAGENDA")->AsLargeInt() != eu;
                               });
                const int64_t c = Alege(g, String(), l, a->FieldByName("CODCORESP")->AsLargeInt());
                for (const auto &[t, k] : l)
                    if (k == c)
                        AddFacturare(c, t);
            }
            PostDaca(a);
        };
    };
    // Both grids take the same handler, so a rule changed in it holds for the two pages alike.
    butonSediu(gAgendaSS);
    butonSediu(gRAgendaSS);
    btSAdd = Buton(this, Tab3, "btSAdd", "+", 772, 40, 24);
    btSAdd->OnClick = [](TObject *) { Adauga(Sedii()); };
    btSDel = Buton(this, Tab3, "btSDel", "-", 772, 66, 24);
    btSDel->OnClick = [this](TObject *) { btSDelClick(); };
    TDataSource *s = DSAgendaSS;
    CardEdit(this, Tab3, s, "edStrada", "Strada", "STRADA", 8, 228, 200, 60);
    CardEdit(this, Tab3, s, "edNr1", "Nr.", "NR1", 280, 228, 40, 30);
    CardEdit(this, Tab3, s, "edTelefonS", "Telefon", "TELEFON", 8, 254, 140, 60);
    CardEdit(this, Tab3, s, "edJudet", "Judet", "JUDET", 280, 254, 140, 40);
    eMail = new TQlvDBActiveMemo(this);
    eMail->SetName("eMail");
    eMail->SetParent(Tab3);
    eMail->SetBounds(8, 282, 420, 40);
    eMail->SetDataSource(s);
    eMail->SetDataField("EMAIL");
    // A zero key swallows the character, so commas and semicolons cannot be typed as separators
    // into the address field.
    eMail->OnKeyPress = [](TObject *, char16_t &k)
    {
        if (k == u',' || k == u';')
            k = 0;
    };
    // the location's monthly records: their intervals fold under the details
    PTitlu2 = Pictat(this, Tab3, "PTitlu2", 520, 228, 300, 26, "Descriere lunara a sediului");
    BViewInterval2 = Buton(this, PTitlu2, "BViewInterval2", "Detalii", 224, 1, 70);
    BViewInterval2->OnClick = [this](TObject *) { BViewIntervalClick(2); };
    PInterval2 = Pictat(this, Tab3, "PInterval2", 520, 254, 300, 100);
    GNagenda1 = Grila(this, PInterval2, DsNagenda1, "GNagenda1",
                      {{"LUNASTART", "Interval ="}, {"ANSTART", "De la:"}, {"LUNASFARSIT", "Pana la"}, {"ANSFARSIT", ":"}},
                      0, 4, 250, 92);
    auto *butoane = Pictat(this, PInterval2, "PButoane2", 254, 4, 40, 92);
    auto *a = Buton(this, butoane, "QlvDBButton6", "+", 8, 4, 24);
    a->OnClick = [](TObject *)
    {
        // The detail object is looked up at click time, because the data module can be missing or
        // replaced after the page was built.
        if (DBPart && DBPart->NAgenda1_DetailObj)
            DBPart->NAgenda1_DetailObj->AddNewRecord();
    };
    auto *d = Buton(this, butoane, "QlvDBButton7", "-", 8, 32, 24);
    d->OnClick = [](TObject *)
    {
        if (DBPart && DBPart->NAgenda1_DetailObj)
            DBPart->NAgenda1_DetailObj->DeleteRecord();
    };
    PDetalii2 = Pictat(this, Tab3, "PDetalii2", 520, 258, 300, 132);
    LPerioada2 = Eticheta(this, PDetalii2, "LPerioada2", "?", 8, 4, 280);
    CardEdit(this, PDetalii2, DsNagenda1, "edCreditSediu", "Credit client", "CREDITCLIENT", 8, 28, 100, 150);
    CardEdit(this, PDetalii2, DsNagenda1, "edScadentaSediu", "Scadenta la vanzare", "SCADENTAV", 8, 54, 60, 150);
    CardEdit(this, PDetalii2, DsNagenda1, "edFactSoldSediu", "Facturi cu sold", "NRFACTSOLD", 8, 80, 60, 150);
    CardEdit(this, PDetalii2, DsNagenda1, "edZileDepSediu", "Zile peste termen", "ZILEDEPASIRE", 8, 106, 60, 150);
    BExtSedii = Buton(this, Tab3, "QlvDBTouchButton2", "Informatii suplimentare", 8, 330, 170);
    BExtSedii->OnClick = [this](TObject *) { ExtensiiSediiClick(); };
    BHarta = Buton(this, Tab3, "QlvDBTouchButton3", "Harta", 184, 330, 80);
    BHarta->SetHint("Localizare pe harta");
    BHarta->OnClick = [this](TObject *) { HartaClick(); };
}

std::vector<std::pair<String, int64_t>> TFrmPart::TipuriSediu() const
{
    // 1-7 for the partner's own locations, only 9 for the beneficiary addresses, all but "-" when everything shows
    std::vector<std::pair<String, int64_t>> l;
    // The choice has to agree with the filter set in TipSediuClick, otherwise a location could be
    // given a type that makes it vanish from the current list. Index 2 gives eight entries, 1 to 7
    // and 9.
    const int filtru = TipSediu->ItemIndex();
    for (int v = 1; v <= 9; ++v)
        if ((filtru == 0 && v <= 7) || (filtru == 1 && v == 9) || (filtru == 2 && v != 8))
            l.emplace_back(CaptiiTipSediu[v], v);
    return l;
}

// Builds the page with bank accounts, contact persons and delegates. Every grid has a button
// handler that does nothing on an empty table, and the plain 0/1 marks are posted at once, while
// the default marks go through methods that also look after the other rows.
void TFrmPart::CreeazaPagina4()
{
    PBanci = Panou(this, Tab4, "PBanci", 0, 0, 980, 130);
    Eticheta(this, PBanci, "LBanci", "Conturi bancare", 8, 0, 200);
    grdBank = Grila(this, PBanci, DSPartB, "grdBank",
                    {{"CODBANK", "Banca"}, {"CONTBANCA", "Cont"}, {"SIMBOL", "Moneda"}, {"IMPLICIT", "Facturare"},
                     {"CONTTVA", "SplitTVA"}, {"CODSWIFT", "Swift"}},
                    8, 20, 700, 100);
    for (const char *c : {"IMPLICIT", "CONTTVA", "SIMBOL"})
        Coloana(grdBank, c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    grdBank->OnEditButtonClick = [this](TObject *)
    {
        TField *f = grdBank->SelectedField();
        TDataSet *b = DSPartB->DataSet();
        if (!f || !b || b->IsEmpty())
            return;
        if (f->FieldName().compare("CONTTVA", Qt::CaseInsensitive) == 0)
        {
            TryToEdit(b);
            // The mark flips between 1 and 0, with null counting as 0, and is posted at once so
            // the change does not hang on a later move to another row.
            f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
            b->Post();
        }
        else if (f->FieldName().compare("IMPLICIT", Qt::CaseInsensitive) == 0)
            BancaImplicita();
    };
    btBAdd = Buton(this, PBanci, "btBAdd", "+", 712, 20, 24);
    btBAdd->OnClick = [this](TObject *) { Adauga(DSPartB->DataSet()); };
    btBDel = Buton(this, PBanci, "btBDel", "-", 712, 46, 24);
    btBDel->OnClick = [this](TObject *) { Sterge(DSPartB->DataSet()); };

    PPersCont = Panou(this, Tab4, "PPersCont", 0, 130, 980, 130);
    Eticheta(this, PPersCont, "LPersCont", "Persoane de contact", 8, 0, 200);
    grdPersCont = Grila(this, PPersCont, DSPersCont, "grdPersCont",
                        {{"NUME", "Nume"}, {"PRENUME", "Prenume"}, {"FUNCTIE", "Functie"}, {"TELEFON", "Telefon"},
                         {"EMAIL", "EMail"}, {"DATANASTERE", "Data nastere"}, {"SERIEBI", "Seria"}, {"NRBI", "Nr"},
                         {"ELIBERATBI", "Eliberat"}, {"DATABI", "Data"}, {"CNP", "CNP"}, {"RZONA", "Rep. zonal"},
                         {"IMPLICIT", "Implicit"}, {"NUMELOCATIE", "Sediu"}},
                        8, 20, 900, 100);
    for (const char *c : {"RZONA", "IMPLICIT", "NUMELOCATIE"})
        Coloana(grdPersCont, c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    grdPersCont->OnEditButtonClick = [this](TObject *)
    {
        TField *f = grdPersCont->SelectedField();
        TDataSet *p = DSPersCont->DataSet();
        if (!f || !p || p->IsEmpty())
            return;
        // Upper case makes the comparison independent of how the driver spells the field names.
        const String n = f->FieldName().toUpper();
        if (n == "RZONA")
        {
            TryToEdit(p);
            f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
            p->Post();
        }
        else if (n == "IMPLICIT")
            PersContImplicitClick();
        else if (n == "NUMELOCATIE")
        {
            // Every location is offered, even those hidden by the filter on page 3. Giving up
            // returns a code that matches no entry, so the loop then assigns nothing.
            auto l = Linii(Sedii(), "CODAGENDA", "OBS");
            const int64_t c = Alege(grdPersCont, String(), l, p->FieldByName("CODAGENDA")->AsLargeInt());
            for (const auto &[t, k] : l)
                if (k == c)
                    AsigneazaLocatie(c, t);
        }
    };
    btPAdd = Buton(this, PPersCont, "btPAdd", "+", 912, 20, 24);
    btPAdd->OnClick = [this](TObject *) { Adauga(DSPersCont->DataSet()); };
    btPDel = Buton(this, PPersCont, "btPDel", "-", 912, 46, 24);
    btPDel->OnClick = [this](TObject *) { Sterge(DSPersCont->DataSet()); };

    PCDelegati = new TPageControl(this);
    PCDelegati->SetName("PCDelegati");
    PCDelegati->SetParent(Tab4);
    PCDelegati->SetBounds(0, 262, 980, 240);
    TabDelegatiClient = new TTabSheet(this);
    TabDelegatiClient->SetName("TabDelegatiClient");
    TabDelegatiClient->SetPageControl(PCDelegati);
    TabDelegatiClient->SetCaption("Delegatii clientului");
    TabDelegatiFirma = new TTabSheet(this);
    TabDelegatiFirma->SetName("TabDelegatiFirma");
    TabDelegatiFirma->SetPageControl(PCDelegati);
    TabDelegatiFirma->SetCaption("Delegatii firmei ...");
    grdDelegat = Grila(this, TabDelegatiClient, DSPartTr, "grdDelegat",
                       {{"DELEGAT", "Delegat"}, {"CNP", "CNP"}, {"DOC", "Doc"}, {"CI_SERIE", "Seria"}, {"CI_NUMAR", "Nr"},
                        {"ELIBERATDE", "Eliberat"}, {"DATADOC", "Data"}, {"TELEFON", "Telefon"},
                        {"MIJLTRANSP", "Mijloc transport"}, {"NRAUTO", "Nr. auto"}, {"ACTIV", "Activ"},
                        {"IMPLICIT", "Implicit"}},
                       8, 8, 900, 180);
    for (const char *c : {"ACTIV", "IMPLICIT"})
        Coloana(grdDelegat, c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    grdDelegat->OnEditButtonClick = [this](TObject *)
    {
        TField *f = grdDelegat->SelectedField();
        TDataSet *t = DSPartTr->DataSet();
        if (!f || !t || t->IsEmpty())
            return;
        if (f->FieldName().compare("ACTIV", Qt::CaseInsensitive) == 0)
        {
            TryToEdit(t);
            f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
            t->Post();
        }
        else if (f->FieldName().compare("IMPLICIT", Qt::CaseInsensitive) == 0)
            DelegatImplicitClick();
    };
    btDAdd = Buton(this, TabDelegatiClient, "btDAdd", "+", 912, 8, 24);
    btDAdd->OnClick = [this](TObject *) { Adauga(DSPartTr->DataSet()); };
    btDDel = Buton(this, TabDelegatiClient, "btDDel", "-", 912, 34, 24);
    btDDel->OnClick = [this](TObject *) { Sterge(DSPartTr->DataSet()); };

    GrDelegatFirma = Grila(this, TabDelegatiFirma, dsPartTrLnk, "GrDelegatFirma",
                           {{"DELEGAT", "Delegat"}, {"MIJLTRANSP", "Mijloc transport"}, {"NRTRANSP", "Numar"},
                            {"SEDII", "Sedii deservite"}},
                           8, 8, 560, 180);
    Coloana(GrDelegatFirma, "SEDII")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GrDelegatFirma->OnEditButtonClick = [this](TObject *) { SediiDelegatClick(); };
    BDClAdd = Buton(this, TabDelegatiFirma, "BDClAdd", "+", 572, 8, 24);
    BDClAdd->OnClick = [this](TObject *)
    {
        // the firm's own delegates, every one of them; the search stays open for further choices
        TQlvDBModule::AllocModule(DelegatiDB, &TDelegatiDB::Make, Qlv32_MainSQLConnection);
        // The module is shared, so its settings must be made before the search opens its view.
        // Zero in both codes, with the filter switched off, lists the firm's own delegates without
        // tying them to a partner.
        DelegatiDB->CodPart = 0;
        DelegatiDB->CodPartLnk = 0;
        DelegatiDB->NeedFilterView = false;
        CautaIn<TDelegatiDB>(
            this, DelegatiDB, &TDelegatiDB::Make, [](TDelegatiDB *d) { return d->ViewMic; },
            [this](TDataSet *d)
            {
                // The result of ChooseDelegat is not used: a refused delegate has already brought
                // up its warning, and the search stays open either way.
                ChooseDelegat(d->FieldByName("CODPARTTR")->AsLargeInt(), d->FieldByName("DELEGAT")->AsString(),
                              d->FieldByName("MIJLTRANSP")->AsString(), d->FieldByName("NRTRANSP")->AsString(),
                              int32_t(d->FieldByName("ACTIV")->AsInteger()));
                return false;
            },
            Qlv32_MainSQLConnection);
        // Pairs with the AllocModule above; the module has to be held until the search is over,
        // because the search runs on it.
        TQlvDBModule::ReleaseModule(DelegatiDB);
    };
    BDClDel = Buton(this, TabDelegatiFirma, "BDClDel", "-", 572, 34, 24);
    BDClDel->OnClick = [this](TObject *) { Sterge(dsPartTrLnk->DataSet()); };
    PSediiDeservite = Panou(this, TabDelegatiFirma, "PSediiDeservite", 610, 8, 360, 180);
    GrSediiDeservite =
        Grila(this, PSediiDeservite, DsPartTrLnk1, "GrSediiDeservite", {{"SEDIU", "Sediu deservit"}}, 0, 0, 320, 180);
    BAddDelegatSedii = Buton(this, PSediiDeservite, "BAddDelegatSedii", "+", 324, 0, 24);
    BAddDelegatSedii->OnClick = [this](TObject *)
    {
        // asked again after every choice until the user gives up
        for (;;)
        {
            // Only locations with the delivery bit can be served, which includes type 9. The list
            // is not narrowed by earlier choices; AddSediuLink turns a repeated one away.
            auto l = Linii(Sedii(), "CODAGENDA", "OBS",
                           [](TDataSet *d) { return (d->FieldByName("SEDIUSOCIAL")->AsInteger() & 1) != 0; });
            const int64_t c = Alege(BAddDelegatSedii, String(), l, 0);
            if (c < 0)
                break;
            for (const auto &[t, k] : l)
                if (k == c)
                    AddSediuLink(c, t);
        }
    };
    BDelDelegatSedii = Buton(this, PSediiDeservite, "BDelDelegatSedii", "-", 324, 26, 24);
    BDelDelegatSedii->OnClick = [this](TObject *) { Sterge(DsPartTrLnk1->DataSet()); };
}

// Shows one kind of location: index 0 everything but type 9, index 1 only type 9, index 2 all
// rows. LivrareLaBeneficiar follows the choice even when the table is missing, and the button
// handler reads it to lock the type column.
void TFrmPart::TipSediuClick()
{
    if (!DBPart)
        return;
    const int i = TipSediu->ItemIndex();
    DBPart->LivrareLaBeneficiar = i == 1;
    TDataSet *a = Sedii();
    if (!a)
        return;
    a->SetFilter(i == 0 ? "SediuSocial<>9" : i == 1 ? "SediuSocial=9" : "1=1");
    a->SetFiltered(true);
}

// Leaves the row in edit; the caller posts it.
void TFrmPart::SetTipSediu(int Valoare)
{
    TDataSet *a = Sedii();
    TryToEdit(a);
    a->FieldByName("SEDIUSOCIAL")->SetAsInteger(Valoare);
    // A location that bills, for example type 3, needs no other one to bill for it, so the link
    // and its displayed name are both dropped. Clearing only one of them would leave the grid and
    // the stored key saying different things.
    if ((Valoare & 2) != 0)
    {
        a->FieldByName("CODCORESP")->Clear();
        a->FieldByName("FACTURARE")->Clear();
    }
}

// Writes the key and the text shown in the grid together. Code 0 clears the key, while the text
// still becomes the caption of the undefined row. Posting is left to the caller.
void TFrmPart::AlegeCodFiscal(int64_t CodCodFiscal, const String &Text)
{
    TDataSet *a = Sedii();
    TryToEdit(a);
    if (CodCodFiscal == 0)
        a->FieldByName("COD_CODFISCAL")->Clear();
    else
        a->FieldByName("COD_CODFISCAL")->SetAsLargeInt(CodCodFiscal);
    a->FieldByName("CODFISCAL")->SetAsString(Text);
}

// CODCORESP holds the key of the billing location and FACTURARE its name for display. The two are
// always written as a pair, and the caller posts the row.
void TFrmPart::AddFacturare(int64_t CodAgenda, const String &Nume)
{
    TDataSet *a = Sedii();
    TryToEdit(a);
    a->FieldByName("CODCORESP")->SetAsLargeInt(CodAgenda);
    a->FieldByName("FACTURARE")->SetAsString(Nume);
}

// Reacts to two kinds of change: a field that was edited, and a null field, which stands for a
// change of record. The test is for exactly 1, so type 5, delivery plus registered office, keeps
// its fiscal code.
void TFrmPart::DSAgendaSSDataChange(TField *Field)
{
    // a pure delivery location carries no fiscal code
    if (Field && Field->FieldName().compare("SEDIUSOCIAL", Qt::CaseInsensitive) == 0 && Field->AsInteger() == 1)
    {
        TDataSet *a = Sedii();
        a->FieldByName("COD_CODFISCAL")->Clear();
        a->FieldByName("CODFISCAL")->Clear();
    }
    // Changes can arrive before page 3 has been built, hence the test of the label.
    if (!Field && DBPart && DBPart->NAgenda1_DetailObj && LPerioada2)
        LPerioada2->SetCaption(DBPart->NAgenda1_DetailObj->LabelInterval());
}

// Looks in every column that may point to a location, including the delivery location on the
// contract lines. A new document table that stores a location has to be added here, or its
// locations could be deleted while in use.
bool TFrmPart::ExistaTranzactiiPeSediu(int64_t CodAgenda)
{
    return NumarDocumente({{"INTRARI", "CODLOCATIE"},
                           {"IESIRI", "CODLOCATIE"},
                           {"COMANDA", "CODLOCATIE"},
                           {"CONTRACT", "CODLOCATIE"},
                           {"CONTRACT1", "SEDIULIVRARE"}},
                          CodAgenda) > 0;
}

void TFrmPart::btSDelClick()
{
    TDataSet *a = Sedii();
    if (!a || !a->Active())
        return;
    // Posted first, so that the emptiness test and the key read below work on a settled row.
    PostDaca(a);
    if (a->IsEmpty())
        return;
    // The key is read before the deletion, because afterwards the table stands on another row, and
    // the loop below still needs it to find the locations that referred to this one.
    const int64_t cod = a->FieldByName("CODAGENDA")->AsLargeInt();
    if (ExistaTranzactiiPeSediu(cod))
    {
        qlvdata::ShowMessage("Exista deja documente care contin aceast sediu !##Nu-l poti sterge", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    a->Delete();
    // delivery locations billed at the deleted one lose their billing location
    a->DisableControls();
    for (a->First(); !a->Eof(); a->Next())
        if (a->FieldByName("CODCORESP")->AsLargeInt() == cod)
        {
            a->Edit();
            a->FieldByName("CODCORESP")->Clear();
            a->FieldByName("FACTURARE")->Clear();
            a->Post();
        }
    a->First();
    a->EnableControls();
}

// True only when no document in these six tables uses the fiscal code; a single match is enough to
// refuse. A further table that refers to fiscal codes belongs in this list too.
bool TFrmPart::CanDeleteCF(int64_t CodCodFiscal)
{
    return NumarDocumente({{"INTRARI", "CODFISCAL"},
                           {"IESIRI", "CODFISCAL"},
                           {"COMANDA", "CODFISCAL"},
                           {"CONTRACT", "CODFISCAL"},
                           {"OFERTA", "CODFISCAL"},
                           {"PROMO", "CODFISCAL"}},
                          CodCodFiscal) == 0;
}

void TFrmPart::BCodFiscDelClick()
{
    TDataSet *c = DSPartCodFisc->DataSet();
    if (!c || !c->Active() || c->IsEmpty())
        return;
    // The key is read from the row right after this, so a row still being edited is posted first.
    PostDaca(c);
    if (!CanDeleteCF(c->FieldByName("CODPARTCODFISC")->AsLargeInt()))
    {
        qlvdata::ShowMessage("Exista deja documente care contin aceast cod fiscal !##Nu-l poti sterge", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    c->Delete();
}

// Keeps at most one main fiscal code for the partner. Clicking the marked row just clears its
// mark, which leaves the partner with none; clicking another row moves the mark there.
void TFrmPart::PrincipalClick()
{
    TDataSet *c = DSPartCodFisc->DataSet();
    if (!c || !c->Active() || c->IsEmpty())
        return;
    PostDaca(c);
    if (c->FieldByName("PRINCIPAL")->AsInteger() == 1)
    {
        c->Edit();
        c->FieldByName("PRINCIPAL")->SetAsInteger(0);
        c->Post();
        return;
    }
    // The walk below moves the cursor, so the clicked row's key is kept in order to find it again.
    // With codes 10, 11 and 12, where 10 is marked and 12 clicked, the loop clears 10 and Locate
    // returns to 12 before the mark is set.
    const int64_t eu = c->FieldByName("CODPARTCODFISC")->AsLargeInt();
    c->DisableControls();
    for (c->First(); !c->Eof(); c->Next())
        if (c->FieldByName("PRINCIPAL")->AsInteger() == 1)
        {
            c->Edit();
            c->FieldByName("PRINCIPAL")->SetAsInteger(0);
            c->Post();
        }
    c->Locate("CODPARTCODFISC", Variant(static_cast<long long>(eu)));
    c->EnableControls();
    c->Edit();
    c->FieldByName("PRINCIPAL")->SetAsInteger(1);
    c->Post();
}

// Cleans up a fiscal code as it is entered and, for a natural person, copies it to the CNP of the
// identity row and derives the date of birth from it.
void TFrmPart::DSPartCodFiscDataChange(TField *Field)
{
    if (!Field || fSkipCodFiscal || Field->FieldName().compare("CODFISCAL", Qt::CaseInsensitive) != 0)
        return;
    // Writing the field below raises this same event again. The flag makes that inner call return
    // at once, and the local object lowers it on every way out, including the early return for
    // companies.
    fSkipCodFiscal = true;
    struct Gata
    {
        bool &f;
        ~Gata() { f = false; }
    } gata{fSkipCodFiscal};
    String cod = Field->AsString();
    if (cod.startsWith(u'0'))
    {
        // Copy counts from 1, so starting at 2 drops one leading zero: 01234 becomes 1234. The
        // result is cut to 100 characters.
        cod = LeftStr(Copy(cod, 2), 100);
        Field->SetAsString(cod);
    }
    // The rest applies only to a natural person, marked by 1, and only while the identity table is
    // open.
    if (!P() || P()->FieldByName("PERSOANAFIZICA")->AsInteger() != 1 || !DBPart->NPartTR->Active())
        return;
    TDataSet *tr = DBPart->NPartTR;
    // The partner may not have an identity row yet, so one is appended when the table is empty;
    // otherwise the current one is edited.
    if (tr->IsEmpty())
        tr->Append();
    else
        TryToEdit(tr);
    tr->FieldByName("CNP")->SetAsString(cod);
    // The date is decoded only from exactly 13 digits. A shorter code or one with letters is still
    // stored as CNP, but the date of birth is left alone.
    bool cifre = cod.length() == 13;
    for (QChar ch : cod)
        cifre = cifre && ch.isDigit();
    if (cifre)
    {
        uint16_t an = 0, luna = 0, zi = 0;
        DecodeCNP(cod, an, luna, zi);
        TDateTime d;
        // Thirteen digits need not hold a real date. A month of 13, for example, fails here and
        // the existing date of birth stays.
        if (TryEncodeDate(an, luna, zi, d))
        {
            TryToEdit(P());
            P()->FieldByName("DATANASTERE")->SetAsDateTime(d);
        }
    }
    PostDaca(tr);
}

// Links a delegate to the partner and returns true only if a row was added. The inactive and the
// duplicate case each show a warning and return false.
bool TFrmPart::ChooseDelegat(int64_t Cod, const String &Delegat, const String &Mijl, const String &Nr, int32_t Activ)
{
    // the lookup's "... nedefinit ..." row is no delegate
    if (Cod <= 0)
        return false;
    if (Activ != 1)
    {
        Avertizare("Acest delegat nu este activ !!");
        return false;
    }
    TDataSet *l = DBPart->NPartTr_Lnk;
    // A link still in edit is posted so that the duplicate check sees it too.
    PostDaca(l);
    for (const auto &[t, k] : Linii(l, "CODPARTTR", "DELEGAT"))
        if (k == Cod)
        {
            Avertizare("ai mai selectat acest delegat !");
            return false;
        }
    // The delegate's name and vehicle are copied into the link row next to the key, so the grid
    // can show them without another query.
    l->Append();
    l->FieldByName("CODPARTTR")->SetAsLargeInt(Cod);
    l->FieldByName("DELEGAT")->SetAsString(Delegat);
    l->FieldByName("MIJLTRANSP")->SetAsString(Mijl);
    l->FieldByName("NRTRANSP")->SetAsString(Nr);
    l->Post();
    // the served locations follow the new row, whose key was only given after the scroll
    if (l->AfterScroll)
        l->AfterScroll(l);
    return true;
}

// Switches the mark on the delegate's link row. Going from 1 to 0 also deletes the list of served
// locations; going from 0 to 1 leaves that list for the user to fill.
void TFrmPart::SediiDelegatClick()
{
    TDataSet *l = dsPartTrLnk->DataSet();
    if (fSkipDBPartNpartTr_Lnk || !l || !l->Active() || l->IsEmpty())
        return;
    // Raised while the row and its list are changed together, so that a second click arriving in
    // between is ignored. It has to come down again before the handler at the end is called.
    fSkipDBPartNpartTr_Lnk = true;
    TryToEdit(l);
    const bool toate = l->FieldByName("SEDII")->AsInteger() == 1;
    l->FieldByName("SEDII")->SetAsInteger(toate ? 0 : 1);
    if (toate)
    {
        // serving every location: the list of served locations goes
        TDataSet *s = DBPart->NPartTr_Lnk1;
        // There is no Next in this loop, because Delete already moves to the following row;
        // stepping as well would skip every second one.
        for (s->First(); !s->Eof();)
            s->Delete();
    }
    l->Post();
    fSkipDBPartNpartTr_Lnk = false;
    // Called by hand with a null field, as for a change of record, so that the form shows the new
    // state of the mark.
    dsPartTrLnk->OnDataChange(nullptr, nullptr);
}

void TFrmPart::AddSediuLink(int64_t CodAgenda, const String &Sediu)
{
    TDataSet *s = DBPart->NPartTr_Lnk1;
    // The last argument limits the comparison to rows the table's filter shows, so the same
    // location in a hidden row is not taken for a duplicate.
    for (const auto &[t, k] : Linii(s, "CODAGENDA", "SEDIU", {}, false))
        if (k == CodAgenda)
        {
            Avertizare("ai mai selectat acest sediu !");
            return;
        }
    s->Append();
    s->FieldByName("CODAGENDA")->SetAsLargeInt(CodAgenda);
    s->FieldByName("SEDIU")->SetAsString(Sediu);
    s->Post();
}

namespace
{
// A default mark clicked: cleared when set, otherwise set here and cleared on every other row.
} // namespace

// The key field's name is passed along with the mark, so that rows can be told apart while the
// others are cleared.
void TFrmPart::DelegatImplicitClick() { MarcaUnica(DSPartTr->DataSet(), "CODPARTTR", "IMPLICIT"); }

void TFrmPart::PersContImplicitClick() { MarcaUnica(DSPersCont->DataSet(), "CODPERSC", "IMPLICIT"); }

// The contact person keeps the location's key and, for the grid, its name. Both are posted
// together at once, since the caller does not post.
void TFrmPart::AsigneazaLocatie(int64_t CodAgenda, const String &Nume)
{
    TDataSet *p = DSPersCont->DataSet();
    TryToEdit(p);
    p->FieldByName("CODAGENDA")->SetAsLargeInt(CodAgenda);
    p->FieldByName("NUMELOCATIE")->SetAsString(Nume);
    p->Post();
}

void TFrmPart::HartaClick()
{
    TDataSet *a = Sedii();
    if (!a || !a->Active() || a->IsEmpty())
        return;
    auto *cmd = new TGoogleMapCommand;
    cmd->FCommandType = gp_GoToAddress;
    // Joins street, number, town and county into one search text, for example "Lunga,5,Brasov,
    // jud.Brasov". Street, number and county come from the current location, the town from the
    // form's bLoc control. Empty parts leave their commas behind.
    cmd->Adresa = a->FieldByName("STRADA")->AsString() + "," + a->FieldByName("NR1")->AsString() + "," + bLoc->Text() +
                  ", jud." + a->FieldByName("JUDET")->AsString();
    cmd->Name = P()->FieldByName("DEN_PART")->AsString();
    cmd->Cod = "100";
    // The window lives until this function ends; ShowModal returns only once the user has closed
    // it, so it is not destroyed while in use.
    std::unique_ptr<TGoogleMap> harta(new TGoogleMap(this));
    harta->AddCommand(cmd);
    harta->ShowModal();
}

void TFrmPart::ExtensiiSediiClick()
{
    TDataSet *a = Sedii();
    if (!a || !P()->Active())
        return;
    // The query takes the extension rows of all the partner's locations, not just the current one,
    // through the subquery on CODPART. It reads the stored locations, so one that has not been
    // saved yet brings no rows.
    auto *o = new TCFGObj("NAGENDAEXT", a,
                          "SELECT * FROM <OWNER>.NAGENDAEXT WHERE CODAGENDA IN (SELECT CODAGENDA FROM <OWNER>.NAGENDA "
                          "WHERE CODPART = " +
                              IntToStr(P()->FieldByName("CODPART")->AsLargeInt()) + ")");
    // A false result is taken to mean that no extension columns are defined for locations, and the
    // user is told so.
    if (!ArataInformatiiSuplimentare(P()->FieldByName("DEN_PART")->AsString(), 500, {o}))
        qlvdata::ShowMessage("Nu ai definit extensii pentru nomenclatorul de sedii", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
}
