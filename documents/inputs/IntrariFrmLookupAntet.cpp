// The input document window's header lookups: the partner, the agent (the person who hands over on a production
// note), the currency and the number book, each bound to its nomenclature's view so that it shows the chosen
// record's name; the crews of the producing section; the medicine-pack verification of the receptions page.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "documents/CarneteDoc.h"
#include "documents/ControaleDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "integrations/nmvs/VerifNMVSFrm.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPersDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

using namespace intrarifrm;

namespace
{
TConnection *Principala()
{
    return Qlv32_MainSQLConnection;
}

void Leaga(TQlvDBLookup *b, TDataSource *dc, const char *Cheie, const char *Afisat)
{
    b->SetLookupSource(dc);
    b->SetLookupField(Cheie);
    b->SetLookupDisplay(Afisat);
}
} // namespace

void TFrmIntrari::CreeazaLookupAntet()
{
    // the partner's seats and fiscal codes come with its list
    for (TQlvDBDataConnection *dc : {DCPart, DsLocatii, DSCodFiscal})
        dc->OnConnect = [this](TObject *s) { DCPartConnect(s); };
    Leaga(BPart, DCPart, "CODPART", "DEN_PART");
    Leaga(BSediu, DsLocatii, "CODAGENDA", "OBS");
    Leaga(BCodFiscal, DSCodFiscal, "COD_CODFISCAL", "CODFISCAL");
    // "Produs de": the production management units
    auto *gestProd = new TCardLookup<TDBGest>(
        this, "DCGestProd", DBGest, &TDBGest::Make, Principala,
        [](TDBGest *m)
        {
            m->Tip = 2;
            return m->ViewMicProductie;
        },
        FindEditFormClass("TFrmGest"));
    Leaga(BGestProd, gestProd, "CODGEST", "DEN_GEST");

    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, Principala, [](TDBMonede *m) { return m->ViewMic; },
        FindEditFormClass("TFrmMonede"));
    Leaga(BMoneda, DCMonede, "CODMONEDA", "DEN_MONEDA");

    // a production note names the person who hands over, every other kind an agent
    auto *pers = new TCardLookup<TDBPers>(
        this, "DCPers", DBPers, &TDBPers::Make, Principala,
        [this](TDBPers *m)
        {
            if (TipDoc() == 7)
                return m->ViewMic;
            m->Agent = 1;
            return m->ViewMic_Agenti;
        },
        FindEditFormClass("TFrmPers"));
    pers->DupaConectare = [this](TDataSet *v)
    {
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose) { CanChoose = OnChooseAgent(d); };
    };
    DCPers = pers;
    Leaga(BAgent, DCPers, "CODPERS", "NUME;PRENUME");

    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    DCCarnetDoc->AutoConnect = false;
    DCCarnetDoc->OnConnect = [this](TObject *) { DCCarnetDocConnect(); };
    Leaga(BCarnetDoc, DCCarnetDoc, "CODCARNET", "DENUMIRE");
    BCarnetDoc->OnClick = [this](TObject *) { DCCarnetDocConnect(); };

    DCFormatii = new TCardLookup<TFormatiiDB>(
        this, "DCFormatii", FormatiiDB, &TFormatiiDB::Make, Principala, [](TFormatiiDB *m) { return m->ViewMic; },
        FindEditFormClass("TFrmFormatii"));
    BFormatii = doccontrole::Selector(this, LFormatia->Parent(), "BFormatii", "Formatia", "CodFormatie", 78, 98, 246);
    BFormatii->SetVisible(false);
    Leaga(BFormatii, DCFormatii, "CODFORMATIE", "DEN_FORMATIE");
    BFormatii->OnClick = [this](TObject *s) { BFormatiiClick(s); };

    bNMVS = Buton(this, PNMVS, "bNMVS", "NMVS", 4, 1, 80);
    bNMVS->OnClick = [this](TObject *s) { bNMVSClick(s); };

    // the names show as soon as the document does
    for (TQlvDBDataConnection *c : {DCPart, DCMonede, DCPers, DCCarnetDoc, DCFormatii,
                                    static_cast<TQlvDBDataConnection *>(gestProd)})
        c->EnsureConnected();
}

void TFrmIntrari::DCCarnetDocConnect()
{
    TIntrariDB *m = Modul();
    if (!m)
        return;
    const int32_t t = TipDoc();
    TCarnetDoc *carnet = m->HasCarnetDoc ? m->CarnetNP : (t == 1 || t == 9) ? m->CarnetAutofacturare : nullptr;
    // the module makes its books again each time its header table opens: the lookup follows the current one
    TDataSet *v = carnet ? carnet->ViewCarnet() : nullptr;
    if (v != DCCarnetDoc->DataSet())
        DCCarnetDoc->ShareDataSet(v);
}

void TFrmIntrari::BFormatiiClick(TObject *)
{
    TField *sectie = Modul()->IntrTable->Fields(fINTRARI_CodGestProd);
    if (!TestAsInteger(sectie, 0, "Selecteaza sectia producatoare !!", BGestProd))
        Abort();
    DCFormatii->EnsureConnected();
    FiltreazaFormatii(DCFormatii, sectie->AsLargeInt());
}

void TFrmIntrari::bNMVSClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (!h->Active())
        return;
    DoVerifNMVS(h->Fields(fINTRARI_CodIntr)->AsLargeInt(), int32_t(h->Fields(fINTRARI_TipDoc)->AsLargeInt()));
}
