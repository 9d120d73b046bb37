// The sales window's contract references: the associated article of an invoice's discount line (from the
// partner's contracts, or the nomenclature when the user asks for it) and the header's contract lookup, restricted
// to the partner, with the choice of the contract's billing terms the invoice covers.
#include "documents/outputs/IesiriFrm.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/DiscUnit.h"
#include "sales/contracts/SelContrTermene.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

// Only sets up the wiring. The lookup gets callbacks that create the ProiectSecDB module, supply
// the main connection and hand back its contract view, so the connection and the view are obtained
// when the lookup asks for them. The field stores CODCONTRACT while the user sees NRDOC.
void TFrmIesiri::CreeazaContracte()
{
    DcContract = new TCardLookup<TProiectSecDB>(
        this, "DcContract", ProiectSecDB, &TProiectSecDB::Make, [] { return Qlv32_MainSQLConnection; },
        [](TProiectSecDB *p)
        {
            p->ViewMicContractF->SetCaption("Contracte");
            return p->ViewMicContractF;
        });
    BContract->SetLookupSource(DcContract);
    BContract->SetLookupField("CODCONTRACT");
    BContract->SetLookupDisplay("NRDOC");
    // Preparing the view goes through BContractClick, so the partner restriction is set again
    // before a search. OnComeback runs the choice of billing terms.
    BContract->OnPrepareView = [this](TObject *s, QChar &, TQlvDBDataConnection *&) { BContractClick(s); };
    BContract->OnComeback = [this](TObject *s) { BContractComeback(s); };
}

// ---- associated article of a discount line ----

bool TFrmIesiri::DiscountContract()
{
    TDataSet *l = Linii();
    // The order of the tests matters: the line dataset must exist, be open and hold a row before
    // its kind and article are read. Only an "S" line of a type 19 document whose article is a
    // per-object discount passes.
    return TipDoc() == 19 && !ImportNC && l && l->Active() && !l->IsEmpty() &&
           l->Fields(fIESIRI1_Tiplinie)->AsString() == "S" &&
           EsteArtDiscPeObiecte(l->Fields(fIESIRI1_Codobiect)->AsLargeInt());
}

// Expects a current header and a current line. The partner's contracts are tried first and the
// nomenclature only on a manual request. The result is written to the line but not posted, so the
// line stays in edit or insert state.
void TFrmIesiri::SolveDiscountContract(TWinControl *aControl, bool SetareManuala)
{
    TDataSet *h = Antet(), *l = Linii();
    String den;
    // customer contracts are of kind 27; the current association is the one preselected
    int64_t art = ArtDiscountContract(aControl, 27, h->Fields(fIESIRI_Datadoc)->AsDateTime(),
                                      h->Fields(fIESIRI_Partener)->AsLargeInt(),
                                      l->FieldByName("CodObiectOrig")->AsLargeInt(), den);
    // A refused or cancelled search resets the article to 0. An automatic run that finds no
    // contract article never opens the search: it writes 0 and an empty name, replacing the
    // earlier association.
    if (art == 0 && SetareManuala && !GetArtOrigFromNart(aControl, art, den))
        art = 0;
    if (art == 0)
        den = String();
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    l->FieldByName("CodObiectOrig")->SetAsLargeInt(art);
    l->FieldByName("DenObiectOrig")->SetAsString(den);
}

bool TFrmIesiri::GetArtOrigFromNart(TControl *aControl, int64_t &CodObiect, String &DenObiect)
{
    CodObiect = 0;
    DenObiect = String();
    // The search opens only when the constant ArtAsocDinNom is 1. With another value the method
    // returns false with the outputs already cleared.
    return Constanta("ArtAsocDinNom") == 1 && AlegeObiectDinCautare(aControl, CodObiect, DenObiect);
}

// ---- the header's contract ----

void TFrmIesiri::DcContractConnect(TObject *)
{
    // The cast reaches the Conecteaza of the concrete lookup, and a null DcContract simply does
    // nothing.
    if (auto *c = dynamic_cast<TCardLookup<TProiectSecDB> *>(DcContract))
        c->Conecteaza();
}

void TFrmIesiri::BContractClick(TObject *)
{
    // Connecting comes first because the module is needed for the two filter values below; without
    // a module there is nothing to restrict.
    DcContractConnect(nullptr);
    if (!ProiectSecDB)
        return;
    ProiectSecDB->SetTipDoc(TipDoc());
    ProiectSecDB->SetCodPart(Antet()->Fields(fIESIRI_Partener)->AsLargeInt());
    // A view that is already open still holds rows read under the previous partner, so it is
    // reopened. A closed view is left closed.
    if (TDataSet *v = DcContract->DataSet(); v && v->Active())
    {
        v->Close();
        v->Open();
    }
}

// Fills Termene, which must arrive without field definitions, with the contract's terms for the
// header's delivery location. Terms already tied to a document or suspended are left out, null
// counting as 0. Each row starts unselected.
void TFrmIesiri::TermeneContract(int64_t CodContract, TMemTable &Termene)
{
    Termene.FieldDefs().Add("CodContract2", ftBCD, 0);
    Termene.FieldDefs().Add("Data", ftString, 30);
    Termene.FieldDefs().Add("Suma", ftString, 30);
    Termene.FieldDefs().Add("Sel", ftBoolean, 0);
    Termene.CreateDataSet();
    Termene.Open();
    Termene.SetIndexFieldNames("CodContract2");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CODCONTRACT2, DATA, SUMA FROM <OWNER>.CONTRACT2 WHERE CODCONTRACT = " + IntToStr(CodContract) +
                 " AND SEDIULIVRARE = " + IntToStr(Antet()->Fields(fIESIRI_Codlocatie)->AsLargeInt()) +
                 "  AND COALESCE(CodDoc,0) = 0 AND COALESCE(TipDoc,0) = 0 AND COALESCE(NrDoc,0) = 0 AND "
                 "COALESCE(Suspendat,0) = 0");
    q.Open();
    for (; !q.Eof(); q.Next())
    {
        Termene.Append();
        Termene.FieldByName("CodContract2")->SetAsFloat(q.Fields(0)->AsFloat());
        Termene.FieldByName("Data")->SetAsString(q.Fields(1)->AsString());
        Termene.FieldByName("Suma")->SetAsString(q.Fields(2)->AsString());
        Termene.FieldByName("Sel")->SetAsBoolean(false);
        Termene.Post();
    }
}

void TFrmIesiri::BContractComeback(TObject *)
{
    const int64_t contract = Antet()->Fields(fIESIRI_Codcontract)->AsLargeInt();
    TMemTable termene(nullptr);
    TermeneContract(contract, termene);
    if (termene.IsEmpty())
        return;
    // The picker works directly on the memory table, so the user's ticks come back in its Sel
    // column. Cancelling returns before TMP_IES_CONTR2 is touched.
    TSelContrTermeneFrm picker(&termene);
    picker.SetBounds(Left() + 560, Top() + 270, picker.Width(), picker.Height());
    if (picker.ShowModal() != mrOk)
        return;
    // A tick still being edited when the dialog closes has to be posted before the rows are
    // walked.
    if (termene.State() == dsEdit || termene.State() == dsInsert)
        termene.Post();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The old selection is cleared first, so the table ends with only the rows ticked now.
    // Accepting with no ticks leaves it empty.
    q.SetSQLText(" DELETE FROM TMP_IES_CONTR2");
    q.ExecSQL();
    for (termene.First(); !termene.Eof(); termene.Next())
        if (termene.FieldByName("Sel")->AsBoolean())
        {
            // The key is held as a float; the "0" format writes it as whole digits, for example
            // 1234567, with no decimal separator that would break the statement.
            q.SetSQLText(" INSERT INTO TMP_IES_CONTR2 (CODCONTRACT2) VALUES (" +
                         FormatFloat("0", termene.FieldByName("CodContract2")->AsFloat()) + ")");
            q.ExecSQL();
        }
}
