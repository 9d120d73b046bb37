// The offer window's lines from other sources: what follows a line another source added; an offer saved as a
// template and loaded into a new one; the crash copy of a new offer; lines of another offer, of other documents and
// certificate dates; the offer's additional-information tables.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "documents/CfgTableEdit.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "framework/data/QlvMent32Global.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/V_SQL.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/DocsBackUp.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <vector>

// Removes the line just added when the offer already held its break, then refreshes the taxes. It
// relies on dsArtCant having counted the new line before the call; a null DataSet falls back to
// the window's own lines.
void TFrmOferta::AfterLinieOfertaImportata(TDataSet *DataSet)
{
    TDataSet *l = DataSet ? DataSet : Linii();
    // A missing field and a null one both read as 0, so sources that lack some of these columns
    // can still be compared.
    auto n = [l](const char *Camp)
    {
        TField *f = l->FindField(Camp);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    if (flgValidareDuplicat && dsArtCant && dsArtCant->Active())
    {
        // the break of the new line, in base units, as the counts keep it
        const int64_t obiect = l->FieldByName("CodObiect")->AsLargeInt();
        // With CantMin 10 and Paritate 12 the break is compared as 120 base units. Both sides are
        // rounded to 5 decimals so that floating-point noise does not hide a match.
        const double cant = QlvRound(n("CantMin") * n("Paritate"), 5), cant1 = QlvRound(n("CantMinUM1"), 5);
        for (dsArtCant->First(); !dsArtCant->Eof(); dsArtCant->Next())
            if (dsArtCant->FieldByName("CodObiect")->AsLargeInt() == obiect &&
                QlvRound(dsArtCant->FieldByName("CantMin")->AsFloat(), 5) == cant &&
                QlvRound(dsArtCant->FieldByName("CantMin1")->AsFloat(), 5) == cant1)
            {
                // The new line accounts for one of the count, so a value above 1 means another
                // line has the same article and break. The loop ends at the first match and does
                // not step on after the delete handler has run.
                if (dsArtCant->FieldByName("Count")->AsFloat() > 1)
                    BDelArtClick();
                break;
            }
    }
    if (DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
}

// ---- templates and the crash copy

namespace
{
// dsSetKey counts as editing too, so a header in key search blocks the saving of a template just
// as an open edit does.
bool AntetEditat(TDataSet *d)
{
    const TDataSetState s = d->State();
    return s == dsEdit || s == dsInsert || s == dsSetKey;
}
} // namespace

void TFrmOferta::SalvareSABLONClick()
{
    // A template is taken from a header at rest; while the header is being edited the click does
    // nothing.
    if (AntetEditat(Antet()))
        return;
    TDocBackUp b(Modul(), Modul()->Tag(), 0, "Oferta", true);
    TStringList tabele;
    for (const char *t : {"OFERTA;M0;", "OFERTA1;U0;M1;"})
        tabele.Add(t);
    b.SaveToTemplate(&tabele, BMaketa);
}

void TFrmOferta::ImportdinSABLONClick()
{
    TOfertaDB *m = Modul();
    // The opposite condition to saving: the header has to be in edit and must not have a positive
    // CodOferta yet, so a template cannot be poured over an existing offer.
    if (!AntetEditat(Antet()) || HI("CodOferta") > 0)
        return;
    TDocBackUp b(m, m->Tag(), 0, "Oferta", true);
    b.LoadFromTemplate(m->Oferta->Name(), BQuelvar, nullptr);
    AfterMasterTableRecordChanged();
    // UltimaLinie leaves the cursor on the last line, so the move to the first one has to come
    // after it.
    UltimaLinie();
    Linii()->First();
}

void TFrmOferta::UltimaLinie()
{
    // the lines added next continue after the last one loaded
    TDataSet *l = Linii();
    // With no lines loaded, LastOfe1Idx keeps the value it had.
    if (!l->Active() || l->IsEmpty())
        return;
    l->Last();
    // If the last loaded line has IndexLocal 7, LastOfe1Idx becomes 7. Without this step the
    // numbering would go on from whatever value the module held before the load.
    Modul()->LastOfe1Idx = int32_t(l->FieldByName("IndexLocal")->AsLargeInt());
}

void TFrmOferta::SalvareDateClick()
{
    TOfertaDB *m = Modul();
    // The crash copy is offered while the header record is still an insert; for an offer in any
    // other state the user gets the message and nothing is written.
    if (m->Oferta->NetState() != dsNetInsert)
    {
        Informeaza("Optiune valabila numai pe documente noi");
        return;
    }
    TDocBackUp b(m, m->Tag(), HI("CodOferta"), String(), true);
    b.SaveToBackUp(m->Oferta->Name());
}

void TFrmOferta::RestaurareClick()
{
    TOfertaDB *m = Modul();
    if (m->Oferta->NetState() != dsNetInsert)
    {
        Informeaza("Optiune valabila numai pe documente noi");
        return;
    }
    // The arguments are the same as in SalvareDateClick, so the copy is looked for under the same
    // tag and offer code it was saved with.
    TDocBackUp b(m, m->Tag(), HI("CodOferta"), String(), true);
    b.LoadFromBackUp(m->Oferta->Name());
    // The same order as after loading a template: the window reacts to the new header, the line
    // index is picked up from the last line, and the cursor returns to the first.
    AfterMasterTableRecordChanged();
    UltimaLinie();
    Linii()->First();
}

// ---- lines of another offer

void TFrmOferta::ImportOferta(int32_t vTip)
{
    // The source offer is read with one query and walked three times: to mark the rows to leave
    // out, to settle the questions, and to append the lines. All questions come before the first
    // append, so a cancel leaves the lines as they were.
    TOfertaDB *m = Modul();
    TDataSet *h = Antet();
    // 1: the beneficiary whose codes the lines take
    const bool peClasa = HI("TipBeneficiar") == 1;
    // The code is read from CodClaseP when TipBeneficiar is 1 and from Partener otherwise; peClasa
    // goes along to GetRecNArtCli so that the lookup knows which of the two it received.
    const int64_t beneficiar = peClasa ? HI("CodClaseP") : HI("Partener");
    // 2: the offers of that kind, as far as the user may browse them
    m->TipOfe = vTip;
    TQlvDBDataViewInfo *v = m->View("ViewMicImport");
    // The permission has to be in place before GetView is called on the small view further down.
    if (TQlvDBDataViewInfo *mare = m->View(vTip == tipofe::Client ? "ViewMareC" : "ViewMareF"); v && mare)
        v->PermissionName = mare->PermissionName;
    // 3: another kind's prices are taken only where the firm keeps them
    const String tip = Sql_Number();
    // Quantities and prices computed in the query are brought to one numeric type with 7 decimals.
    auto cast = [&tip](const String &e) { return "CAST(" + e + " AS " + tip + "(20,7))"; };
    // Importing the window's own kind keeps the prices. For another kind they become literal zeros
    // under the same column names, so the copying loop below needs no special case.
    const bool faraPret = vTip != m->Tag() && K("KeepPretOfertaF") != 1;
    // Source prices are per base unit and are brought to the line's unit. A Pret of 2 with
    // Paritate 12 and ProcAdaos 10 gives Pret 24 and PU 26.4; a null markup counts as 0.
    const String pret = faraPret ? String("  0 Pret, 0 PU, 0 PretRef,")
                                 : "  " + cast("O1.Pret*U.Paritate") + " Pret, " +
                                       cast("O1.Pret*U.Paritate*(100+COALESCE(O1.ProcAdaos,0))/100") + " PU, " +
                                       cast("O1.PretRef*U.Paritate") + " PretRef,";
    // 4
    int64_t ales = 0;
    // Without a view, a picker or a chosen offer the method leaves here, before any flag is raised
    // or the controls are disabled, so there is nothing to undo.
    if (!v || !AlegeOfertaImport || !AlegeOfertaImport(v->GetView(0), ales) || ales <= 0)
        return;
    // 5
    flgFromImport = flgFromImportOfe = true;
    // With flgFromImportOfe raised, DsOferta1DataChange returns at once. The field writes below
    // therefore start none of the usual recalculations, and those that are needed are called by
    // hand.
    TDataSet *l = Linii();
    l->DisableControls();
    String obs;
    // The guard holds obs by reference because the text is read after the guard is built. It is
    // declared after obs, so it is destroyed first and the string is still alive when the
    // destructor uses it.
    struct TGata
    {
        TFrmOferta *f;
        TDataSet *l, *h;
        String &obs;
        ~TGata()
        {
            // 9: on every path; the chosen offer's remarks go into the header
            f->flgFromImport = f->flgFromImportOfe = false;
            l->EnableControls();
            if (!obs.isEmpty())
            {
                // The header may be at rest by now, and a field can be set only in edit or insert.
                // Empty remarks in the source leave the header's own remarks untouched.
                if (h->State() != dsEdit && h->State() != dsInsert)
                    h->Edit();
                h->FieldByName("Obs")->SetAsString(obs);
            }
        }
    } gata{this, l, h, obs};
    obs = Trim(qlvtools::OpenSql("SELECT OBS FROM <OWNER>.OFERTA WHERE CODOFERTA = " + IntToStr(ales))
                   ->Fields(0)
                   ->AsString());
    // Quantities go the opposite way to prices: a stored CantMin of 120 with Paritate 12 comes out
    // as 10. The left joins keep an offer without lines as one row with a null CodObiect, which is
    // skipped below. The client names and codes are those of the source offer's own partner.
    auto q = qlvtools::OpenSql(
        "SELECT\n  O1.CodObiect, O1.UMSec,\n  " + cast("O1.CantMin/U.Paritate") + " CantMin,\n" + pret +
        "\n  O1.Obs, O1.ZileL, O1.ZileC, O1.ProcAdaos, O1.ProcDiscount, O1.CodExtOfe, O1.CantMinUM1, O1.D1, O1.D2, "
        "O1.D3,\n  " +
        cast("O1.CantOptim/U.Paritate") + " CantOptim, " + cast("O1.CantMax/U.Paritate") +
        " CantMax,\n  OBJ.Denumire DenObiect, U.Den_UM1 DenUM, U.Paritate,\n  AC.Denumire DenArtCli, AC.CodExtern "
        "CodArtCli, AC.CodLaClient CodLaCli, A.RelatieUM1, A.UM1, UMSpec.Den_UM\nFROM <OWNER>.OFERTA O\n  LEFT JOIN "
        "<OWNER>.OFERTA1 O1  ON O1.CodOferta = O.CodOferta\n  LEFT JOIN <OWNER>.NARTOBJ OBJ ON Obj.CodObiect = "
        "O1.CodObiect\n  LEFT JOIN <OWNER>.NART A      ON A.CodArticol = OBJ.CodArticol\n  LEFT JOIN <OWNER>.NUM1 U "
        "     ON U.CodUM1 = O1.UMSec\n  LEFT JOIN <OWNER>.NArtCli AC  ON AC.CodObiect = O1.CodObiect AND AC.CodPart = "
        "O.Partener\n  LEFT JOIN <OWNER>.NUM UMSpec  ON UMSpec.CODUM = A.UM1\nWHERE O.CodOferta = " +
        IntToStr(ales) + "\nORDER BY O1.IndexLocal Asc ");
    auto S = [&q](const char *c) { return Trim(q->FieldByName(c)->AsString()); };
    auto N = [&q](const char *c) { return q->FieldByName(c)->AsFloat(); };
    // a source line whose break the offer already counts is left out where duplicates are validated
    auto duplicat = [&]
    {
        // The query divided CantMin by the parity, so it is multiplied back here, because the
        // counts hold base units: 10 times 12 is looked up as 120. A parity of 0 counts as 1.
        return flgValidareDuplicat && GasesteTreapta(q->FieldByName("CodObiect")->AsLargeInt(),
                                                     N("CantMin") * (N("Paritate") == 0 ? 1 : N("Paritate")),
                                                     N("CantMinUM1"));
    };
    // One mark per query row, decided before the first append, so rows are compared with the offer
    // as it stood before the import. The two later loops must advance i together with q, also for
    // the skipped rows, or the marks would slip to other lines.
    std::vector<bool> sari;
    for (q->First(); !q->Eof(); q->Next())
        sari.push_back(q->FieldByName("CodObiect")->IsNull() || duplicat());
    // 6: the two questions, each at most once
    enum TRaspuns
    {
        Neintrebat,
        Da,
        Nu
    };
    // Unless FRecodificareArtCodOfe is 1, the first question starts out answered with no and is
    // not asked. The codes of the offer are then not taken over.
    TRaspuns coduriOferta = FRecodificareArtCodOfe == 1 ? Neintrebat : Nu, coduriClient = Neintrebat;
    int64_t clasaCitita = 0;
    TQlvDBSQLTable nartcli(nullptr);
    size_t i = 0;
    // The walk stops as soon as both answers are known. If no row gives cause for a question, its
    // answer stays Neintrebat, which the line loop treats like a no.
    for (q->First(); !q->Eof() && (coduriOferta == Neintrebat || coduriClient == Neintrebat); q->Next(), ++i)
    {
        if (sari[i])
            continue;
        if (coduriOferta == Neintrebat && !S("CodExtOfe").isEmpty())
        {
            const int r = IntreabaAnulare("Doresti sa importam si cod oferta?");
            // The return still passes through the guard, which lowers the flags and enables the
            // controls again.
            if (r == mrCancel)
                return;
            coduriOferta = r == mrYes ? Da : Nu;
        }
        if (coduriClient == Neintrebat &&
            (!S("DenArtCli").isEmpty() || !S("CodArtCli").isEmpty() || !S("CodLaCli").isEmpty()))
        {
            // What this offer already knows about the article is looked up first in the cached
            // dsArtCli, then in the database for the beneficiary. If neither has it, the three
            // texts stay empty and count as undefined.
            const int64_t obiect = q->FieldByName("CodObiect")->AsLargeInt();
            String den, ext, laCli;
            if (dsArtCli && dsArtCli->Active() && dsArtCli->Locate("CodObiect", Variant(double(obiect))))
            {
                den = Trim(dsArtCli->FieldByName("DenArtCli")->AsString());
                ext = Trim(dsArtCli->FieldByName("CodExtCli")->AsString());
                laCli = Trim(dsArtCli->FieldByName("CodLaClient")->AsString());
            }
            else if (beneficiar > 0 && GetRecNArtCli(obiect, beneficiar, nartcli, peClasa))
            {
                den = Trim(nartcli.FieldByName("Denumire")->AsString());
                ext = Trim(nartcli.FieldByName("CodExtern")->AsString());
                laCli = Trim(nartcli.FieldByName("CodLaClient")->AsString());
                clasaCitita = nartcli.FieldByName("CodClaseP")->AsLargeInt();
            }
            // The question is worth asking when the source has a value for something that is empty
            // here. If the source brings just a name and the name is already defined, the row asks
            // nothing and the next one is tried.
            if ((!S("DenArtCli").isEmpty() && den.isEmpty()) || (!S("CodArtCli").isEmpty() && ext.isEmpty()) ||
                (!S("CodLaCli").isEmpty() && laCli.isEmpty()))
            {
                const int r = IntreabaAnulare(Client() ? "Doresti preluare cod si denumire la client (daca nu sunt "
                                                         "definite)?"
                                                       : "Doresti preluare cod si denumire la furnizor (daca nu sunt "
                                                         "definite)?");
                if (r == mrCancel)
                    return;
                coduriClient = r == mrYes ? Da : Nu;
            }
        }
    }
    // 7: the lines
    bool schimbat = false;
    // The index starts again together with the query, so that sari lines up with the rows once
    // more.
    i = 0;
    for (q->First(); !q->Eof(); q->Next(), ++i)
    {
        if (sari[i])
            continue;
        l->Append();
        // Puts the line back into edit if something has posted it meanwhile, and passes over
        // columns that the lines do not have.
        auto pune = [l](const char *Camp, const Variant &V)
        {
            if (l->State() != dsEdit && l->State() != dsInsert)
                l->Edit();
            if (TField *f = l->FindField(Camp))
                f->SetValue(V);
        };
        // These columns have the same name in the query and in the lines; the two after the loop
        // are named differently and are copied one by one.
        for (const char *c : {"CodObiect", "DenObiect", "UMSec", "DenUM", "Paritate", "CantMin", "Obs", "ZileL", "ZileC",
                              "Pret", "ProcAdaos", "ProcDiscount", "PU", "PretRef", "CantMinUM1", "D1", "D2", "D3",
                              "CantMax", "RelatieUM1", "UM1"})
            pune(c, q->FieldByName(c)->Value());
        pune("CANTOPTIM", q->FieldByName("CantOptim")->Value());
        pune("DENUM1", q->FieldByName("Den_UM")->Value());
        // Called once the article, unit, quantities and prices are on the line, so it finds them
        // filled in.
        AfterArticolSelectat(l);
        if (DocArtObj)
        {
            // DsOferta1DataChange would normally forward a changed field to DocArtObj, but during
            // the import it returns before doing so. The record change and the changes of PU and
            // Valoare are therefore passed on here.
            DocArtObj->DetailRecordChange();
            for (const char *c : {"PU", "Valoare"})
                if (TField *f = l->FindField(c))
                    DocArtObj->DetailDataChange(f);
        }
        // The calls above may already have posted the line, and posting a dataset that is not
        // being edited raises an error.
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
        // the article's codes for this beneficiary, where the offer's are taken or the cache has none
        const int64_t obiect = q->FieldByName("CodObiect")->AsLargeInt();
        // The codes are shared through the article's row in the cache; an article without one
        // keeps its line but takes no codes.
        if (!dsArtCli || !dsArtCli->Active() || !dsArtCli->Locate("CodObiect", Variant(double(obiect))))
            continue;
        const bool ofe = coduriOferta == Da && !S("CodExtOfe").isEmpty();
        // True when at least one of the three texts is present in the source and empty in the
        // cache. With a cached name and no cached CodExtCli, a source that has CodArtCli is
        // enough.
        const bool cli = coduriClient == Da &&
                         ((!S("DenArtCli").isEmpty() && Trim(dsArtCli->FieldByName("DenArtCli")->AsString()).isEmpty()) ||
                          (!S("CodArtCli").isEmpty() && Trim(dsArtCli->FieldByName("CodExtCli")->AsString()).isEmpty()) ||
                          (!S("CodLaCli").isEmpty() && Trim(dsArtCli->FieldByName("CodLaClient")->AsString()).isEmpty()));
        if (!ofe && !cli)
            continue;
        dsArtCli->Edit();
        if (coduriOferta == Da)
            dsArtCli->FieldByName("CodExtOfe")->SetAsString(S("CodExtOfe"));
        // The name and the two codes fill empty fields and leave what is already defined alone,
        // unlike CodExtOfe above, which is replaced. The pairs are needed because the query names
        // two of the columns differently.
        if (coduriClient == Da)
            for (auto [dest, src] : {std::pair{"DenArtCli", "DenArtCli"}, std::pair{"CodExtCli", "CodArtCli"},
                                     std::pair{"CodLaClient", "CodLaCli"}})
                if (Trim(dsArtCli->FieldByName(dest)->AsString()).isEmpty())
                    dsArtCli->FieldByName(dest)->SetAsString(S(src));
        dsArtCli->FieldByName("CodClaseP")->SetAsLargeInt(clasaCitita);
        dsArtCli->Post();
        schimbat = true;
    }
    // 8: the codes reach every line of their article
    if (!schimbat)
        return;
    // The walk covers the lines that were there before the import as well. The import flags are
    // still up, so writing the codes does not start CoduriClient for each field.
    for (l->First(); !l->Eof(); l->Next())
    {
        // No null test is needed: schimbat can be true only after dsArtCli has been found active
        // and edited.
        if (!dsArtCli->Locate("CodObiect", Variant(double(l->FieldByName("CodObiect")->AsLargeInt()))))
            continue;
        l->Edit();
        for (const char *c : {"CodExtOfe", "DenArtCli", "CodExtCli", "CodLaClient", "CodClaseP"})
            l->FieldByName(c)->SetValue(dsArtCli->FieldByName(c)->Value());
        l->Post();
    }
}

void TFrmOferta::ImportOferteClick()
{
    // The window's own tag is passed as the kind, so this import keeps the prices.
    ImportOferta(int32_t(Modul()->Tag()));
}

void TFrmOferta::ImportOferteFurnClick()
{
    // Started from an offer of another kind, this brings prices only when KeepPretOfertaF is 1;
    // otherwise the lines arrive with prices of 0.
    ImportOferta(tipofe::Furnizor);
}

// ---- certificate dates

void TFrmOferta::ImportDateCertifOferta(int32_t vTip)
{
    // Chooses an offer the way ImportOferta does, but adds no lines: it fills the two certificate
    // dates on lines that already exist here.
    TOfertaDB *m = Modul();
    m->TipOfe = vTip;
    TQlvDBDataViewInfo *v = m->View("ViewMicImport");
    if (TQlvDBDataViewInfo *mare = m->View(vTip == tipofe::Client ? "ViewMareC" : "ViewMareF"); v && mare)
        v->PermissionName = mare->PermissionName;
    int64_t ales = 0;
    if (!v || !AlegeOfertaImport || !AlegeOfertaImport(v->GetView(0), ales) || ales <= 0)
        return;
    TDataSet *l = Linii();
    l->DisableControls();
    struct TGata
    {
        TDataSet *l;
        // Enables the controls again even if a post in the loop raises an error.
        ~TGata() { l->EnableControls(); }
    } gata{l};
    auto q = qlvtools::OpenSql("SELECT\n  O1.CodObiect, O1.UMSec, O1.CantMin, o1.datacertifi,o1.datacertiff\nFROM "
                               "<OWNER>.OFERTA O\n  LEFT JOIN <OWNER>.OFERTA1 O1  ON O1.CodOferta = O.CodOferta\nWHERE "
                               "O.CodOferta = " +
                               IntToStr(ales) + "\nORDER BY O1.IndexLocal Asc ");
    for (q->First(); !q->Eof(); q->Next())
    {
        // Article, unit and minimum quantity must all match, since one article can stand on
        // several lines with different breaks. A source row without a counterpart is passed over.
        if (!l->Locate("CodObiect;UMSEC;CANTMIN",
                       Variant(VarArrayOf({q->FieldByName("CodObiect")->Value(), q->FieldByName("UMSec")->Value(),
                                           q->FieldByName("CantMin")->Value()})),
                       {}))
            continue;
        l->Edit();
        // The values are copied as they are, so an empty date in the source clears the date on the
        // line.
        l->FieldByName("DataCertifI")->SetValue(q->FieldByName("datacertifi")->Value());
        l->FieldByName("DataCertifF")->SetValue(q->FieldByName("datacertiff")->Value());
        l->Post();
    }
}

void TFrmOferta::Importdatecertificatedinalteoferte1Click()
{
    ImportDateCertifOferta(tipofe::Furnizor);
}

// Copies the date of the current line to the lines below it, after a confirmation that shows the
// date. The lines above are not touched.
void TFrmOferta::CopiazaDataCertificat(const char *Camp, const String &Text)
{
    TDataSet *h = Antet(), *l = Linii();
    // Whether the lines may be changed is judged by the header's state, not by that of the lines.
    if (h->State() != dsEdit && h->State() != dsInsert)
    {
        StopNeeditabil(Col(Camp));
        return;
    }
    if (!l->Active() || l->IsEmpty())
        return;
    // The current line is posted first, so that a date just typed is stored before the cursor
    // leaves it.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    // The value is taken before the cursor moves. An empty date is allowed: the question then
    // shows no date, and a yes clears the dates on the lines that follow.
    const Variant data = l->FieldByName(Camp)->Value();
    const String arata = l->FieldByName(Camp)->IsNull() ? String()
                                                        : FormatDateTime(FormatSettings().ShortDateFormat,
                                                                         l->FieldByName(Camp)->AsDateTime());
    if (!Intreaba(StringReplace(Text, "%s", arata, {}), false))
        return;
    const TBookmark aici = l->GetBookmark();
    l->DisableControls();
    // Starts from the line after the current one, which already has the date.
    for (l->Next(); !l->Eof(); l->Next())
    {
        l->Edit();
        l->FieldByName(Camp)->SetValue(data);
        l->Post();
    }
    l->GotoBookmark(aici);
    l->EnableControls();
}

void TFrmOferta::DataCertifITitleButtonClick()
{
    CopiazaDataCertificat("DataCertifI", "Pun %s data initiala certificat la toate articolele care urmeaza ?");
}

void TFrmOferta::DataCertifFTitleButtonClick()
{
    CopiazaDataCertificat("DataCertifF", "Pun %s data finala certificat la toate articolele care urmeaza ?");
}

// ---- lines of other documents of the database

void TFrmOferta::PreluareLinii(int32_t TipSursa, int32_t TipDest, bool DinComenzi, const String &Titlu, int64_t Part)
{
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    TDataSet *vedere = nullptr;
    struct TGata
    {
        TDataSet *&v;
        bool &f;
        // The view is closed before its module is released. It is held by reference because it is
        // obtained after the guard is built, and it can still be null if something fails before
        // that.
        ~TGata()
        {
            if (v && v->Active())
                v->Close();
            f = false;
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } gata{vedere, flgFromImport};
    // This flag alone does not silence DsOferta1DataChange, so the imported lines still go through
    // the usual reactions; CantitateSchimbata is the one that returns early on it.
    flgFromImport = true;
    g_TipDocImportat = TipSursa;
    g_PartDocRosu = Part;
    TQlvDBDataViewInfo *info = DinComenzi ? IesRosuDB->VComenziClienti : IesRosuDB->VOferteClienti;
    // The view number comes from the window's address, so that two open windows ask for different
    // views. The mask keeps 30 bits, which always fit a non-negative int.
    vedere = info->GetView(int(intptr_t(this) & 0x3FFFFFFF));
    TImportLiniiDoc imp(Modul()->Oferta1, TipSursa, TipDest, vedere, BAddSpec, true);
    imp.Caption = Titlu;
    imp.DataModule = Modul();
    imp.DocRosu = false;
    // With no partner given, CodPart keeps the importer's own default.
    if (Part > 0)
        imp.CodPart = Part;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // If the hook is set it runs the import in place of the importer's own Execute.
    if (RuleazaImportLinii)
        RuleazaImportLinii(imp);
    else
        imp.Execute(false);
}

void TFrmOferta::Importarticoledepeoferteclienti1Click()
{
    PreluareLinii(50, 51, false, "Preluare din oferte catre clienti``", 0);
}

void TFrmOferta::Importdincomenzileclientului1Click()
{
    // Orders are listed for one partner, so without a partner on the header the import does not
    // start.
    if (!TestAsInteger(Antet()->FieldByName("Partener"), 0, "Selecteaza partenerul", BPart))
        return;
    PreluareLinii(18, 50, true, "Preluare din comenzi catre clienti``", HI("Partener"));
}

// Opens a search over documents of the header's partner, and OnChooseArtIesire adds a line for
// each article picked. Iesiri chooses the view, the module field that receives the partner and the
// second flag to raise.
void TFrmOferta::ArticoleDinDocumente(bool Iesiri)
{
    if (!TestAsInteger(Antet()->FieldByName("Partener"), 0, "Selecteaza partenerul", BPart))
        return;
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    // Unlike flgFromImport, either of these two flags makes DsOferta1DataChange return at once, so
    // the picked lines are filled without the usual reactions.
    bool &flag = Iesiri ? flgFromImportIes : flgFromImportIntr;
    struct TGata
    {
        bool &f, &g;
        ~TGata()
        {
            f = g = false;
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } gata{flgFromImport, flag};
    flgFromImport = flag = true;
    // The partner is handed to the module before its view is requested.
    if (Iesiri)
        IesRosuDB->ClientIesiri = HI("Partener");
    else
        IesRosuDB->CodFurnizor = HI("Partener");
    TQlvDBDataViewInfo *info = Iesiri ? IesRosuDB->VIesiriLaClientul : IesRosuDB->VIntrariDeLaFurnizorul;
    TDataSet *v = info->GetView(int(intptr_t(this) & 0x3FFFFFFF));
    if (CautaArticoleDoc)
        CautaArticoleDoc(v, [this](TDataSet *d, bool &poate) { OnChooseArtIesire(d, poate); });
    // Closed here, while the module is still held; the guard releases it when the method ends.
    if (v && v->Active())
        v->Close();
}

void TFrmOferta::Importarticoledepeiesiricatreclientulcurent1Click()
{
    ArticoleDinDocumente(true);
}

void TFrmOferta::Importarticoledepeintraridelafurnizorulcurent1Click()
{
    ArticoleDinDocumente(false);
}

void TFrmOferta::OnChooseArtIesire(TDataSet *DataSet, bool &CanChoose)
{
    // the search stays open for the next article
    CanChoose = false;
    TDataSet *l = Linii();
    // The line in progress is finished before a new one is appended for the picked article.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    const int64_t obiect = DataSet->FieldByName("CodObiect")->AsLargeInt();
    // New lines start with both quantities at 0, so the break to look for is 0 and 0. An article
    // present with a minimum of 10 can be added again, but one still waiting at 0 cannot be added
    // twice.
    if (flgValidareDuplicat && GasesteTreapta(obiect, 0, 0))
        return;
    l->Append();
    auto pune = [l](const char *Camp, const Variant &V)
    {
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        if (TField *f = l->FindField(Camp))
            f->SetValue(V);
    };
    // A column that the searched view lacks leaves the line's field as it is, which lets both
    // kinds of document share this code.
    auto din = [&](const char *Camp, const char *Sursa)
    {
        if (TField *s = DataSet->FindField(Sursa))
            pune(Camp, s->Value());
    };
    din("CodObiect", "CodObiect");
    din("DenObiect", "Denumire");
    din("UMSec", "CodUM1");
    din("DenUM", "Den_UM1");
    din("Paritate", "Paritate");
    for (const char *c : {"CodIntern", "CodExtern", "CodVamal", "Producator", "ClasaArticol"})
        din(c, c);
    // The original price serves as base price and as final price. The two agree because the markup
    // is set to 0 below, and PretSchimbat does not run during this import to derive one from the
    // other.
    din("Pret", "PretOrig");
    din("PU", "PretOrig");
    for (const char *c : {"CantMin", "CantMinUM1", "CANTOPTIM", "CantMax", "ZileL", "ZileC", "ProcAdaos", "ProcDiscount"})
        pune(c, Variant(0.0));
    pune("Obs", Variant(String()));
    AfterArticolSelectat(l);
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
}

// ---- additional information

void TFrmOferta::BExtIesClick()
{
    // Builds an editor with up to two configurable tables, one for the header and one for the
    // lines, named differently for client offers and the rest.
    TOfertaDB *m = Modul();
    const String cod = IntToStr(HI("CodOferta"));
    const bool client = Client();
    const String antet = client ? "OFERTAEXT" : "OFERTAFEXT", linii = client ? "OFERTA1EXT" : "OFERTAF1EXT";
    std::unique_ptr<TECfgEditor> e = std::make_unique<TECfgEditor>(nullptr);
    e->PDoc->SetCaption("Oferta: " + Antet()->FieldByName("SeriaDoc")->AsString() +
                        Antet()->FieldByName("NrDoc")->AsString());
    e->SetTag(m->Tag());
    // The object is handed to the editor if it could be initialised and deleted here otherwise;
    // the one for the lines is treated the same way.
    auto *oa = new TCFGObj(antet, m->Oferta, "SELECT * FROM <OWNER>." + antet + " WHERE CODOFERTA = " + cod);
    if (oa->FInitializat)
        e->AddObject(oa);
    else
        delete oa;
    auto *ol = new TCFGObj(linii, m->Oferta1,
                           "SELECT * FROM <OWNER>." + linii +
                               " WHERE CODOFERTA1 IN (SELECT CODOFERTA1 FROM <OWNER>.OFERTA1 WHERE CODOFERTA = " + cod +
                               ")");
    if (ol->FInitializat)
    {
        e->AddObject(ol);
        // Number, article and client code are shown in front of the configurable columns, so the
        // user can tell which line the values belong to.
        ol->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
        ol->AddFrontField("DenObiect", "Articol", 275, taLeftJustify);
        ol->AddFrontField("CodExtCli", "Cod la client", 100, taLeftJustify);
    }
    else
        delete ol;
    // Neither table could be initialised, so there is nothing to edit and the user is told so.
    if (e->ListaObiecte.empty())
    {
        Eroare("Nu ai definit structura tabelelor configurabile pentru acest tip de document");
        return;
    }
    if (ArataModal)
        ArataModal(e.get());
}
