// The sales window's red (reversal) positions from earlier documents of the partner or subunit, and the take-over
// of lines as they stand from the client's other invoices, through the line-import engine.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsLivrare.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

using namespace iesirifrm;
using intrarifrm::Edit;

// Each part is closed by ";", so InfoDoc "A" with notices "B" and "C" gives "A;B;C;". A null list
// is skipped. The caller searches the remarks for this whole text, so a change of order or
// separator would make an earlier entry unrecognisable.
String TFrmIesiri::GetObsDocStornat(TImportLiniiDoc &Imp)
{
    String s = Imp.InfoDoc + ";";
    if (Imp.ListaAvize)
        for (int i = 0; i < Imp.ListaAvize->Count(); ++i)
            s += Imp.ListaAvize->Strings(i) + ";";
    if (Imp.ListaComenzi)
        for (int i = 0; i < Imp.ListaComenzi->Count(); ++i)
            s += Imp.ListaComenzi->Strings(i) + ";";
    return s;
}

// One handler serves several menu items and tells them apart by the Sender's component name, so
// renaming an item changes what it does. The checks come first, then the shared import settings
// are made under guards that undo them, and last the engine runs on the document's lines.
void TFrmIesiri::Generarepozitiiinrosu1Click(TObject *Sender)
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    auto *item = dynamic_cast<TMenuItem *>(Sender);
    const String nume = item ? item->Name() : String();
    // 1
    UltimaComanda(Sender);
    // 2
    if (t == 23 && !TestAsInteger(h->Fields(fIESIRI_Codsubunit), 0, "Nu ai selectat subunitatea !", BSubunit))
        return;
    if (t != 23 && t != 24 && !TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    // Unlike the checks above, a missing date raises the silent Abort exception instead of
    // returning, so the caller's remaining steps are stopped too.
    if (t != 23 && !TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        Abort();
    // which command: the red mark, and all the partner's documents
    const bool altaFactura = nume == "Preluareliniidepealtefacturideiesire1";
    // A Sender that is no menu item counts as the plain red command. The take-over from other
    // invoices gets docRosu false and toate true, while Generarepozitiiinrosu2 gets both true.
    const bool docRosu = nume == "Generarepozitiiinrosu1" || nume == "Generarepozitiiinrosu2" ||
                         nume == "GenerarepozitiiinrosuFBO" || !item;
    const bool toate = nume == "Generarepozitiiinrosu2" || altaFactura;
    // 3
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    TDataSet *vedere = nullptr;
    // Undoes the shared state on each way out, exceptions included. It keeps a reference to the
    // view pointer because that is still null here and is filled in later. Being declared before
    // imp, it is destroyed after it, so the view closes only when the engine is gone.
    struct Elibereaza
    {
        TDataSet *&V;
        bool &Import;
        ~Elibereaza()
        {
            if (V && V->Active())
                V->Close();
            Import = false;
            g_ProcTVADoc = -1;
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } elibereaza{vedere, flgFromImport};
    g_TipDocImportat = t;
    IesRosuDB->Retur = true;
    TField *proc = h->FieldByName("ProcTVADoc");
    // A null percentage becomes -1, the value the guard also restores, so that a real 0 stays
    // distinct from no percentage.
    g_ProcTVADoc = proc->IsNull() ? -1 : proc->AsFloat();
    // 4
    if (DiscObj)
    {
        DiscObj->FCodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
        DiscObj->DiscountBrelmont = false;
    }
    // 5
    IesRosuDB->SkemaFirmaRupta = GetSkemaImport(BAddSpec);
    IesRosuDB->Custodie = int32_t(Intreg(h, "Custodie"));
    // The view's number is the low 30 bits of this window's address, which fits a positive 32-bit
    // integer.
    vedere = IesRosuDB->ViesiriInRosu->GetView(intptr_t(this) & 0x3FFFFFFF);
    // 6
    if (t == 23 || t == 24)
        IesRosuDB->ViesiriInRosu->SetCaption("``Generare pozitii in rosu ");
    TImportLiniiDoc imp(m->Iesiri1, t, t, vedere, BAddSpec, true);
    // 7
    flgFromImport = true;
    // Declared after imp, so the flag on Livrari is cleared before the engine is destroyed.
    struct Legaturi
    {
        TLivrare *L;
        ~Legaturi()
        {
            if (L)
                L->FaraRupereLagaturiLivr1 = false;
        }
    } legaturi{Livrari};
    if (Livrari)
        Livrari->FaraRupereLagaturiLivr1 = true;
    imp.CodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    imp.CodSubunit = h->Fields(fIESIRI_Codsubunit)->AsLargeInt();
    imp.Caption = altaFactura ? "Preluare din facturi de iesire" : "Preluare documente in rosu";
    // 8
    imp.DocRosu = docRosu;
    // For type 20 the source documents must match this one on custody: 1 takes only custody
    // documents, any other value only those with 0 or null.
    if (docRosu && t == 20)
        imp.FiltruCustodie = Intreg(h, "Custodie") == 1 ? " AND COALESCE(I.CUSTODIE, 0) = 1"
                                                        : " AND COALESCE(I.CUSTODIE, 0) = 0";
    // 9
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    imp.DataModule = m;
    imp.StornoAvans = StornoAvans;
    imp.SkemaFirmaRupta = IesRosuDB->SkemaFirmaRupta;
    // Compared with the count after the import: lines that were merely changed do not count as
    // taken.
    const int inainte = m->Iesiri1->RecordCount();
    // 10
    if (RuleazaImportRosu)
        RuleazaImportRosu(imp, toate);
    else
        imp.Execute(toate);
    // 11
    if (imp.Discounturi)
        Reordonarediscounturipelinie1Click(nullptr);
    // 12
    const bool luate = m->Iesiri1->RecordCount() > inainte;
    if (docRosu && luate && (t == 19 || t == 26) && Constanta("InfoDocStornat") == 1)
    {
        const String info = GetObsDocStornat(imp);
        const String obs = h->Fields(fIESIRI_Obs)->AsString();
        // Importing the same documents again finds the text already there and adds nothing. The
        // match is on the whole string, so "A;B;" is not found in "B;A;".
        if (Pos(info, obs) == 0)
        {
            Edit(h);
            h->Fields(fIESIRI_Obs)->SetAsString(obs + info);
        }
    }
}
