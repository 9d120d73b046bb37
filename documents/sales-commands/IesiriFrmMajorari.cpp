// The sales window's late-payment surcharges: among the client's overdue invoices the user picks the surcharges to
// invoice now, and each picked invoice becomes one line on the firm's generic surcharge article, tied to the
// obligation whose delay it invoices.
#include "documents/outputs/IesiriFrm.h"

#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"

#include "accounting/payments/CMajorari.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// What every surcharge line takes from the generic article's monthly data (0 or empty when it has none).
struct TArticolMajorari
{
    int64_t CodObiect = 0, CodTVA = 0, UMSec = 0, ContServiciu = 0;
    double Procent = 0;
    String Denumire, DenUM, TipArticol;
};

String TextCamp(TDataSet *d, const char *Camp)
{
    // A missing dataset, a missing field and a null value all read as empty text, so callers need
    // no checks of their own.
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsString() : String();
}

int64_t IntregCamp(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

TArticolMajorari ArticolMajorari(int64_t CodObiect)
{
    TArticolMajorari a;
    a.CodObiect = CodObiect;
    // Without monthly data only the object's code is filled, and the article itself is not
    // consulted either.
    if (!KConst || !KConst->SetInfoObiectLuna(CodObiect))
        return a;
    TDataSet *luna = KConst->GetNArtObjLuna();
    a.CodTVA = IntregCamp(luna, "CODTVA");
    if (TField *f = luna->FindField("PROCENT"); f && !f->IsNull())
        a.Procent = f->AsFloat();
    a.Denumire = TextCamp(luna, "DENUMIRE");
    a.UMSec = IntregCamp(luna, "UMSEC");
    a.DenUM = TextCamp(luna, "DEN_UM1");
    a.TipArticol = TextCamp(luna, "TIPARTICOL");
    a.ContServiciu = IntregCamp(luna, "CONTSERVICIU");
    // what the month's data leaves out comes from the article itself
    if (KConst->SetRecordNart(IntregCamp(luna, "CODARTICOL")))
    {
        // Each value is replaced only while it is still empty or 0, so the month's data wins over
        // the article's.
        TDataSet *art = KConst->GetNArt();
        if (a.TipArticol.isEmpty())
            a.TipArticol = TextCamp(art, "TIPARTICOL");
        if (a.ContServiciu == 0)
            a.ContServiciu = IntregCamp(art, "CONTSERVICIU");
        if (a.UMSec == 0)
            a.UMSec = IntregCamp(art, "CODUM");
    }
    // The type is compared with "0" later, so blanks around it must not count.
    a.TipArticol = Trim(a.TipArticol);
    return a;
}
} // namespace

void TFrmIesiri::FacturareIntarzieri1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    if (!InEditare())
        return;
    TDataSet *h = Antet();
    // Partner, exclusion, date and article constant are checked before the dialog is built,
    // because it is constructed from the partner, currency and date.
    if (!TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Selecteaza partenerul !", BPart))
        return;
    const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt();
    if (GetValInt(part, "CODPART", "FaraPenalizari", "NPART") == 1)
    {
        MultiLangMsgDlg("Partener exclus de la penalitati !``", "Atentie", mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        return;
    if (Constanta("ArtFactMajorari") == 0)
    {
        MultiLangMsgDlg("Nu ai precizat in constante articolul generic pentru facturare majorari", String(),
                        mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // It is declared before f, and locals are destroyed in reverse order: the form goes first,
    // while EMajorari still points to it, and the pointer is cleared afterwards.
    struct TElibereaza
    {
        ~TElibereaza() { EMajorari = nullptr; }
    } elibereaza;
    auto f = std::make_unique<TEMajorari>(Application, int32_t(part), int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt()),
                                          h->Fields(fIESIRI_Datadoc)->AsDateTime());
    EMajorari = f.get();
    TDataSet *lista = f->Majorari;
    if (!lista || lista->IsEmpty())
    {
        MultiLangMsgDlg("Clientul selectat nu are de platit majorari", String(), mtInformation, taCenter, {mbOK}, mbOK,
                        0);
        return;
    }
    // The rows belong to the form, which therefore has to live until the loop over them is done.
    const int r = RuleazaMajorari ? RuleazaMajorari(lista) : f->ShowModal();
    if (r != mrOk)
        return;

    // FactureazaMajorari
    const TArticolMajorari art = ArticolMajorari(Constanta("ArtFactMajorari"));
    // Only "0" gives an "=" line; an empty type is treated like a service and also gets the
    // account fields.
    const bool serviciu = art.TipArticol != "0";
    // The flag falls back to false on every exit, also when a post throws halfway through the
    // lines.
    struct TImport
    {
        TFrmIesiri *F;
        ~TImport() { F->flgFromImport = false; }
    } import{this};
    flgFromImport = true;
    TDataSet *l = Linii();
    for (lista->First(); !lista->Eof(); lista->Next())
    {
        // Written this way, the test drops zero and negative amounts and also a value that is not
        // a number.
        const double preluat = lista->FieldByName("Preluat")->AsFloat();
        if (!(preluat > 0))
            continue;
        // AdaugaLinie
        l->Append();
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(art.CodObiect);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(serviciu ? "S" : "=");
        l->Fields(fIESIRI1_Denobiect)->SetAsString(art.Denumire);
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(art.CodTVA);
        if (serviciu)
        {
            l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(art.ContServiciu);
            l->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(" + KConst->SimbolCont(art.ContServiciu) + ")");
        }
        // Writing the fields may have posted the line; one still in insert or edit is left alone.
        if (l->State() == dsBrowse)
            l->Edit();
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(art.Procent);
        l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(art.UMSec);
        l->Fields(fIESIRI1_Denum)->SetAsString(art.DenUM);
        // It runs once the article's data is on the line and before quantity and price, so those
        // two are written last and keep the amounts set here.
        AfterArticolSelectat(l);
        if (l->State() == dsBrowse)
            l->Edit();
        // The quantity is 1, so the price carries the whole surcharge: 12.5 picked gives 1 × 12.5.
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(preluat);
        // This code ties the line to the overdue obligation; the next field holds its document as
        // text, for example "F/123" for prefix F and number 123.
        l->Fields(fIESIRI1_Codobligmajorat)->SetAsLargeInt(lista->FieldByName("CodObligPIF")->AsLargeInt());
        l->Fields(fIESIRI1_Nrdoclink)
            ->SetAsString(lista->FieldByName("PrefixDoc")->AsString() + "/" + lista->FieldByName("NrDoc")->AsString());
        // FindField returns null when the table lacks the field, so the payment type is set only
        // where it exists.
        if (TField *tp = l->FindField("TipPlata"))
            tp->SetAsInteger(7);
        l->Fields(fIESIRI1_Obs)
            ->SetAsString(" Zile intarziere : " + lista->FieldByName("Zile")->AsString() + "; Rest de plata " +
                          lista->FieldByName("Rest")->AsString());
        l->Post();
    }
}
