// The sales window's generators of related documents: the invoice of a delivery note and the consumption note,
// opened in their own windows through the document generator, and the supplier delivery note of the lines the
// document could not deliver.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/generator/LivrareNeoperata.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBTables.h"
#include "nomenclatures/NProiectSecDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <functional>
#include <memory>

namespace
{
using iesirifrm::IdVal;
using iesirifrm::PuneCamp;

// The working year and month, or a default TAnLuna while the session has none set.
TAnLuna Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna();
}
// A related output document made through the generator: on every exit the generator goes (with what the caller
// still clears on the new module), the open module takes back its kind and the hand-over is over.
class TGenerareIesire
{
public:
    // The order matters: the open module and its kind are stored first, and the generator is
    // created in the body, because from then on IesiriDB is the new document's module.
    TGenerareIesire(TFrmIesiri *F, int32_t TipNou) : FForma(F), FModul(F->Modul()), FTip(FModul->TipDocument())
    {
        Gen = std::make_unique<TAddNewDoc>(TipNou, 0, false);
    }
    // LaFinal runs first, while the new module still exists; the generator is released next, and
    // then the old module gets its kind back and CodIesCurent returns to 0. Being a destructor, it
    // does this after an exception too.
    ~TGenerareIesire()
    {
        if (Gen && LaFinal && IesiriDB)
            LaFinal(IesiriDB);
        Gen.reset();
        FModul->SetTag(FTip);
        FForma->CodIesCurent = 0;
    }
    // A copy would restore the module and clear CodIesCurent a second time, so copying is
    // forbidden.
    TGenerareIesire(const TGenerareIesire &) = delete;
    TGenerareIesire &operator=(const TGenerareIesire &) = delete;
    std::unique_ptr<TAddNewDoc> Gen;
    std::function<void(TIesiriDB *Nou)> LaFinal;

private:
    TFrmIesiri *FForma;
    TIesiriDB *FModul;
    int32_t FTip;
};
} // namespace

// ---- invoice of a delivery note ----

void TFrmIesiri::GenFactAvizClick(TObject *)
{
    // Hands the delivery note over to a new invoice of kind 26. The values travel in the form's
    // members ending in Gen, which GenerareDateFact writes to the new header when the generator
    // calls it.
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    // Fields looked up by name may be missing from the header; they then read as 0 or as an empty
    // text instead of raising an error.
    auto I = [h](const char *Camp) { TField *f = h->FindField(Camp); return f ? f->AsLargeInt() : int64_t(0); };
    auto S = [h](const char *Camp) { TField *f = h->FindField(Camp); return f ? f->AsString() : String(); };
    auto D = [h](const char *Camp) { TField *f = h->FindField(Camp); return f ? f->AsFloat() : 0.0; };
    // once the generator exists the current module is the new invoice's: the note's data are taken before
    CodIesCurent = I("CodIes");
    DataDocGen = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    // The last date of this module is kept for BagaData, which runs when the current module is
    // already another.
    LastDateGen = m->LastDate;
    CodAgentGen = I("Agent");
    CodDelegatGen = I("Delegat");
    DelegatGen = S("NumeDelegat");
    CodAutoGen = I("CodAuto");
    FaraTransportGen = I("FaraTransport");
    PartenerGen = I("Partener");
    CodLocatieGen = I("CodLocatie");
    CodFiscalGen = I("CodFiscal");
    CodMonedaGen = I("Moneda");
    MijlTranspGen = S("MijlTransp");
    NrTranspGen = S("NrTransp");
    CursGen = D("Curs");
    CursDocGen = D("CursDoc");
    int64_t cod = -1;
    {
        // The inner block sets how long the generator lives: the old module has its kind back
        // before the refresh below. CodIesCurent is 0 after the block, so it has to be used inside
        // it.
        TGenerareIesire g(this, 26);
        // IesiriDB is already the invoice's module here, while m is still the delivery note's. The
        // note's key limits the new document to that note.
        IesiriDB->FromComanda = true;
        IesiriDB->DoarDePeComanda = CodIesCurent;
        // Has to be bound before DoAdaugaDoc, or the new header would not get the note's data.
        g.Gen->OnGenerareDocument = [this](TObject *s) { GenerareDateFact(s); };
        cod = g.Gen->DoAdaugaDoc();
    }
    // Only a positive key means that an invoice was made. The note is then reloaded, unless it is
    // being edited, and its row in the current view is refreshed by key.
    if (cod > 0)
    {
        if (auto *t = dynamic_cast<TQlvDBMasterTable *>(h); t && t->State() == dsBrowse)
            t->NetRefresh();
        if (m->IesTable->CurrentViewDataset())
            if (TQlvDBDataViewProps *p = GetDataViewProps(m->IesTable->CurrentViewDataset()))
                p->RefreshCrtRecord(h->Fields(fIESIRI_Codies)->AsLargeInt(), false);
    }
}

void TFrmIesiri::BagaData(bool AltaZi)
{
    // the rule new output documents are dated by: none found leaves the delivery note's date
    const TAnLuna l = Lucru();
    const TDateTime d = DataIesireNoua(Constanta("MemoZiIesiri"), AltaZi, LastDateGen,
                                       Date(), l.An, l.Luna);
    // A zero date stands for no date found.
    if (double(d) != 0)
        DataDocGen = d;
}

void TFrmIesiri::GenerareDateFact(TObject *)
{
    // Comes first because it may change DataDocGen, which is written to the header below.
    BagaData(AccesGranted("FACTALTAZI"));
    // Fills the new invoice, not the window's own document: the global module belongs to the
    // generator at this point.
    TDataSet *h = IesiriDB->IesTable;
    const TAnLuna l = Lucru();
    h->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(GetSubunitateDoc(-1, false));
    h->Fields(fIESIRI_Tipdoc)->SetAsInteger(26);
    h->Fields(fIESIRI_Anulat)->SetAsInteger(0);
    h->Fields(fIESIRI_Blocat)->SetAsInteger(0);
    h->Fields(fIESIRI_Operat)->SetAsInteger(1);
    h->Fields(fIESIRI_Prefixdoc)->SetAsString(QlvMachete[26].Prefix);
    h->Fields(fIESIRI_Bugetare)->SetAsInteger(0);
    h->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);
    h->Fields(fIESIRI_Tiptranzactie)->SetAsInteger(1);
    h->Fields(fIESIRI_Tiptva)->SetAsInteger(1);
    PuneCamp(h, "TipCasaMarcat", 0);
    h->Fields(fIESIRI_Datadoc)->SetAsDateTime(DataDocGen);
    // Year and month come from the working period, not from the document's date, so the two can
    // differ.
    h->Fields(fIESIRI_An)->SetAsInteger(l.An);
    h->Fields(fIESIRI_Luna)->SetAsInteger(l.Luna);
    h->Fields(fIESIRI_Agent)->SetValue(IdVal(CodAgentGen));
    h->Fields(fIESIRI_Numedelegat)->SetAsString(DelegatGen);
    h->Fields(fIESIRI_Codauto)->SetValue(IdVal(CodAutoGen));
    PuneCamp(h, "FaraTransport", IdVal(FaraTransportGen));
    h->Fields(fIESIRI_Partener)->SetValue(IdVal(PartenerGen));
    h->Fields(fIESIRI_Codlocatie)->SetValue(IdVal(CodLocatieGen));
    h->Fields(fIESIRI_Codfiscal)->SetValue(IdVal(CodFiscalGen));
    h->Fields(fIESIRI_Moneda)->SetValue(IdVal(CodMonedaGen));
    h->Fields(fIESIRI_Mijltransp)->SetAsString(MijlTranspGen);
    h->Fields(fIESIRI_Nrtransp)->SetAsString(NrTranspGen);
    h->Fields(fIESIRI_Curs)->SetAsFloat(CursGen);
    PuneCamp(h, "CursDoc", CursDocGen);
}

// ---- consumption note ----

bool TFrmIesiri::GenereazaConsum()
{
    // Makes a consumption note of kind 24 in the same way as the invoice, but with only the key
    // and the date carried over. The result tells the caller whether a note was really made.
    TIesiriDB *m = Modul();
    CodIesCurent = m->IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
    DataDocGen = m->IesTable->Fields(fIESIRI_Datadoc)->AsDateTime();
    int64_t cod = -1;
    {
        TGenerareIesire g(this, 24);
        // The reporting marks are cleared on the new module just before the generator goes,
        // whichever way the block is left.
        g.LaFinal = [](TIesiriDB *Nou)
        {
            Nou->FromRaportare = false;
            Nou->TablaConsum = nullptr;
        };
        IesiriDB->FromRaportare = true;
        // When CustodieRetur is on, -1 is passed in place of the order's key, so the note is not
        // tied to the order.
        IesiriDB->DoarDePeComanda = CustodieRetur() ? -1 : CodCmdInt;
        // With this setting at 2 the delivery unit is the order's own: CODGEST is looked up in
        // COMANDA by CODCOMANDA.
        if (Constanta("IesBCSectie") == 2)
            IesiriDB->GestLivrare = GetValInt(CodCmdInt, "CODCOMANDA", "CODGEST", "COMANDA");
        g.Gen->OnGenerareDocument = [this](TObject *s) { GenerareDateConsum(s); };
        cod = g.Gen->DoAdaugaDoc();
    }
    return cod > 0;
}

bool TFrmIesiri::CustodieRetur() const
{
    // Without the project settings module the answer is false.
    return ProiectSecDB && ProiectSecDB->GetBoolVar(37);
}

// ---- supplier delivery note of the unresolved lines ----

void TFrmIesiri::Generareavizintrarepentruarticolelenerezolvate1Click(TObject *Sender)
{
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && SpeedBtnLivr)
        SpeedBtnLivr->SpeedBTN_LastMenuItem = i;
    TIesiriDB *m = Modul();
    // The date is required because the generator below is given it; without one the user is sent
    // to RData and nothing is generated.
    if (!TestAsDateTime(m->IesTable->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        return;
    // The generator works on a clone of LivrTot rather than on the dataset the window stands on.
    TIntrareLaLivrareNeoperata gen(m->LivrTot->Clone(), m->Livr1, m->IesTable->Fields(fIESIRI_Datadoc)->AsDateTime(),
                                   2);
    gen.Execute();
}
