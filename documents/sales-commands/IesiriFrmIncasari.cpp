// The sales window's collections of earlier invoices on a cash-register summary: each collection is an obligation
// of the document, its settlement link to the client's open obligation and a line on the firm's collection
// article; the commands add, change and remove them through the open-obligations dialog, and show the documents
// that settle the summary.
#include "documents/outputs/IesiriFrm.h"

#include "documents/obligations/CObligPIF.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <memory>

using iesirifrm::Intreg;
using iesirifrm::Nr;

namespace
{
// int64_t is not the same built-in type on every platform; the cast always hands Variant a long
// long, so the codes passed to Locate and to the fields have one type.
Variant V(int64_t Cod) { return Variant(static_cast<long long>(Cod)); }

void Scrie(TDataSet *d, const char *Camp, const Variant &Valoare) { d->FieldByName(Camp)->SetValue(Valoare); }

// The account of the settled obligation, by its meaning, account kind and the partner's characteristic.
int64_t GetContDinICont(int64_t CodObligPIF)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The partner's characteristic is taken for the working year and month of the connection, not
    // for the document's date.
    const String an = IntToStr(Qlv32_MainSQLConnection->VS.AnLucru),
                 luna = IntToStr(Qlv32_MainSQLConnection->VS.LunaLucru);
    q.SetSQLText("SELECT (SELECT r.quelvar_result FROM <OWNER>.PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG(0, O.SEMNIFICATIE, "
                 "O.ICONT, (SELECT c.quelvar_result FROM <OWNER>.PKG_NOMPART_GET_PART_COD_CARACT_LUNA(0, O.CODPART, " +
                 an + ", " + luna + ") c)) r) AS CONT FROM <OWNER>.OBLIGPIF O WHERE O.CODOBLIGPIF = " +
                 IntToStr(CodObligPIF));
    q.Open();
    // An obligation that is not found gives account 0, and the caller writes that 0 on the line as
    // it is.
    return q.Eof() ? 0 : q.FieldByName("CONT")->AsLargeInt();
}
// The collection of the current obligation taken apart: its links, its group, its line and itself; false (after
// the data module's message) when cash or bank transactions settle it, and then nothing is removed.
bool StergeIncasare(TFrmIesiri *F, TIesiriDB *m)
{
    // The code is kept in a variable because deleting the line below may move the obligations'
    // cursor; the last step finds the row again by it.
    TDataSet *oblig = m->ObligPIF, *l = m->Iesiri1;
    const int64_t cod = Intreg(oblig, "CodObligPIF");
    // This test comes before any change, so a refusal leaves the collection exactly as it was.
    if (F->ObligatieStinsaCasaBanca(cod))
    {
        MultiLangMsgDlg("Sunt tranzactii CASA/BANCA care sting aceasta obligatie de plata !## Nu o poti sterge !",
                        "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    m->CurataLagaturiObligMonetar();
    if (l->Locate("CodObligMonetar", V(cod)))
    {
        // The guard lowers the flag when the block is left, also by an exception, so
        // delMonFromOblig is true only while the line's deletion runs. It sets false and does not
        // restore an earlier value.
        struct TSteag
        {
            bool &F;
            ~TSteag() { F = false; }
        } steag{m->delMonFromOblig};
        m->delMonFromOblig = true;
        // The handler gets no line code, so it depends on the Locate above having placed the
        // lines' cursor on the collection's line.
        F->BDelArtClick(nullptr);
    }
    // The obligation goes last and only if its row is still found; otherwise the step is skipped
    // and the method still returns true.
    if (oblig->Locate("CodObligPIF", V(cod)))
        oblig->Delete();
    return true;
}
} // namespace

bool TFrmIesiri::ObligatieStinsaCasaBanca(int64_t CodObligPIF)
{
    return Obligatie_Stinsa(CodObligPIF, Qlv32_MainSQLConnection) > 0;
}

void TFrmIesiri::BAddIncasareClick(TObject *Sender)
{
    // The command works in two halves. First it picks a client and fills the dialog's rows with
    // what the document already settles; after OK it compares each row's PRELUAT with the
    // document's settlements and removes, changes or adds collections to match.
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *oblig = m->ObligPIF, *sting = m->Stingere, *l = m->Iesiri1;
    if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        return;
    SetCoduriFiltru(m->StingereInitial, "CodStinsPIF", tfAll, false, {}, Qlv32_MainSQLConnection);
    int64_t part = 0;
    String denPart;
    // A set AlegePartenerIncasare replaces the lookup, just as RuleazaObligPIF replaces the dialog
    // further down; the rest of the command is the same either way.
    if (AlegePartenerIncasare)
    {
        part = AlegePartenerIncasare();
        denPart = GetDenumire(part, "CODPART", "DEN_PART", "NPART");
    }
    else if (DCPart)
    {
        TQlvDBDataViewProps *p = DCPart->Props();
        QChar k(13);
        if (!p || p->ShowSearch(k, dynamic_cast<TComponent *>(Sender), -1, 0, -1) != mrOk)
            return;
        // The partner's code is read by position, so it has to stay the first column of the
        // lookup's view.
        part = p->View()->Fields(0)->AsLargeInt();
        denPart = iesirifrm::Text(p->View(), "Den_Part");
    }
    // This also ends the command when there is neither a callback nor a lookup, since the code
    // then keeps its initial 0.
    if (part <= 0)
        return;
    const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    EObligPIF = new TEObligPIF(Application, toblClient, 0, 16, 0, part, 0, 0, data, 0, 270, false);
    // Every return below, and any exception, frees the dialog through this guard and clears the
    // global pointer. The rows in v belong to the dialog, so they must not be used after this
    // method ends.
    struct TElibereaza
    {
        ~TElibereaza()
        {
            EObligPIF->FSetFiltruSubunitate = nullptr;
            delete EObligPIF;
            EObligPIF = nullptr;
        }
    } elibereaza;
    TDataSet *v = EObligPIF->ViewObligPIF;
    if (!v->Active() || v->IsEmpty())
    {
        MultiLangMsgDlg("Clientul selectat nu are solduri de stins", "Info", mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // AdunaStingeriInitiale: what the saved document settled counts as open again
    {
        // The walk uses a clone, so the cursor of StingereInitial itself does not move.
        TMemTable ini(nullptr);
        ini.CloneCursor(*m->StingereInitial);
        for (ini.First(); !ini.Eof(); ini.Next())
            if (v->Locate("CODOBLIGPIF", V(Intreg(&ini, "CodStinsPIF"))))
            {
                v->Edit();
                // With a REST of 40 and a saved settlement of 60 the row shows 100, the amount
                // that can be settled again while this document is being edited. RAMAS is raised
                // by the same 60.
                v->FieldByName("REST")->SetAsFloat(v->FieldByName("REST")->AsFloat() + Nr(&ini, "Valoare"));
                v->FieldByName("RAMAS")->SetAsFloat(v->FieldByName("RAMAS")->AsFloat() + Nr(&ini, "Valoare"));
                v->Post();
            }
    }
    // ScadePreluari: the dialog opens with the document's collections entered
    {
        TMemTable c(nullptr);
        c.CloneCursor(*sting);
        for (c.First(); !c.Eof(); c.Next())
            if (v->Locate("CODOBLIGPIF", V(Intreg(&c, "CodStinsPIF"))))
            {
                v->Edit();
                // This is a plain assignment, not a sum, and it reads the working settlements,
                // which may already differ from the saved ones added back above.
                v->FieldByName("PRELUAT")->SetAsFloat(Nr(&c, "Valoare"));
                v->Post();
            }
    }
    const int r = RuleazaObligPIF ? RuleazaObligPIF(v) : EObligPIF->ShowModal();
    // Up to here only the dialog's rows were written, so leaving without OK changes none of the
    // document's collections.
    if (r != mrOk)
        return;
    for (v->First(); !v->Eof(); v->Next())
    {
        const int64_t listat = Intreg(v, "CODOBLIGPIF");
        const double preluat = Nr(v, "PRELUAT");
        // The settlement is located first because it holds the code of the collecting obligation.
        // When both are found, their cursors stay on those rows, and the branches below edit or
        // delete them without searching again.
        const bool legat = sting->Locate("CodStinsPIF", V(listat));
        const bool gasit = legat && oblig->Locate("CodObligPIF", V(Intreg(sting, "CodStingatorPIF")));
        if (preluat == 0)
        {
            // RupeLegatura; a collection that cash or bank already settles is left whole
            if (gasit)
                StergeIncasare(this, m);
            continue;
        }
        // CheckLegatura
        if (gasit)
        {
            // An unchanged amount writes nothing, so reopening the dialog and pressing OK does not
            // touch the collection or its line.
            if (Nr(oblig, "Valoare") == preluat)
                continue;
            oblig->Edit();
            Scrie(oblig, "Valoare", Variant(preluat));
            oblig->Post();
            sting->Edit();
            Scrie(sting, "Valoare", Variant(preluat));
            sting->Post();
            // The line may be missing, because a collection can be added without one; then only
            // the obligation and its settlement change.
            if (l->Locate("CodObligMonetar", V(Intreg(oblig, "CodObligPIF"))))
            {
                // the line's original price stays the first amount, whatever the price change does to it
                const Variant orig = l->Fields(fIESIRI1_Pretorig)->Value();
                // If the collection was first 60 and is now 80, the price becomes 80 and the
                // original price stays 60. It is read before the edit and written after the price
                // for that reason.
                l->Edit();
                l->Fields(fIESIRI1_Pu)->SetAsFloat(preluat);
                l->Fields(fIESIRI1_Pretorig)->SetValue(orig);
                l->Post();
            }
            continue;
        }
        // The three records are posted in this order because each needs the key of the one before:
        // the obligation takes CodGeneral, and the settlement takes the obligation's CodObligPIF.
        TDataSet *gen = m->General;
        gen->Append();
        Scrie(gen, "TipDoc", h->Fields(fIESIRI_Tipdoc)->Value());
        Scrie(gen, "CodDoc", h->Fields(fIESIRI_Codies)->Value());
        Scrie(gen, "Moneda", Variant(0));
        Scrie(gen, "Curs", Variant(1));
        Scrie(gen, "Semnificatie", Variant(400));
        gen->Post();
        oblig->Append();
        Scrie(oblig, "CodGeneral", gen->FieldByName("CodGeneral")->Value());
        Scrie(oblig, "Valoare", Variant(preluat));
        Scrie(oblig, "ValoareAfisata", Variant(preluat));
        Scrie(oblig, "CodPart", V(part));
        Scrie(oblig, "ICont", v->FieldByName("ICONT")->Value());
        Scrie(oblig, "Semnificatie", Variant(400));
        // For client X, DOC "F" and NRDOC 12 the text starts "X: F12/" and ends with the date; DOC
        // and the number are joined without a separator.
        Scrie(oblig, "DenDocLegatura",
              Variant(denPart + ": " + iesirifrm::Text(v, "DOC") + iesirifrm::Text(v, "NRDOC") + "/" +
                      iesirifrm::Text(v, "DATADOC")));
        oblig->Post();
        const int64_t nou = Intreg(oblig, "CodObligPIF");
        sting->Append();
        Scrie(sting, "CodStinsPIF", V(listat));
        Scrie(sting, "CodStingatorPIF", V(nou));
        Scrie(sting, "Valoare", Variant(preluat));
        sting->Post();
        // The obligation and its settlement are already posted here, so without the article
        // constant or its monthly data the collection stands without a line.
        const int64_t art = Constanta("ArtIncasUlterior");
        if (art == 0 || !KConst || !KConst->SetInfoObiectLuna(art))
            continue;
        // PuneArticolGeneric
        TDataSet *a = KConst->GetNArtObjLuna();
        // The account comes from the client's obligation being settled, not from the new one just
        // created.
        const int64_t cont = GetContDinICont(listat);
        l->Append();
        Scrie(l, "CodObligMonetar", V(nou));
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(art);
        l->Fields(fIESIRI1_Denobiect)->SetAsString(iesirifrm::Text(a, "Denumire"));
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(Intreg(a, "TipArticol") != 0 ? "S" : "=");
        l->Fields(fIESIRI1_Gestact)->SetAsLargeInt(Intreg(a, "GestImplicita"));
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(Nr(a, "Procent"));
        l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(Intreg(a, "UmSec"));
        l->Fields(fIESIRI1_Denum)->SetAsString(iesirifrm::Text(a, "Den_UM1"));
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont);
        l->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(" + GetSimbolCont(cont) + ")");
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(preluat);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(preluat);
        // Filling the earlier fields may have posted the row, so it is taken back into edit before
        // the quantity is written.
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->Post();
    }
}

void TFrmIesiri::BDelIncasareClick(TObject *)
{
    // The collection removed is the one the obligations' cursor stands on; with a closed or empty
    // table the command does nothing.
    TIesiriDB *m = Modul();
    TDataSet *oblig = m->ObligPIF;
    if (!oblig->Active() || oblig->IsEmpty())
        return;
    // the data module would refuse the obligation's deletion: refused before links, group and line go
    StergeIncasare(this, m);
}

void TFrmIesiri::BStingeriClick(TObject *)
{
    TDataSet *h = Antet();
    DocumenteCeStingDocCurent(Modul()->TipDocument(), h->Fields(fIESIRI_Codies)->AsLargeInt(),
                              h->Fields(fIESIRI_Nrdoc)->AsFloat(), h->Fields(fIESIRI_Datadoc)->AsDateTime());
}
