// The firm's own fields of an order and of its lines: the extension editor over the header and line tables of the
// order's kind. Billable supplier and client orders need their right; saving runs the supplier-order export check.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/CfgTableEdit.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using comandfrm::Cod;
using comandfrm::TextCamp;

namespace
{
// The header and line extension tables of an order kind (empty: none).
void TabeleExtensie(TComandDB *m, int32_t Tip, String &Antet, String &Linii)
{
    // Both names are emptied first, so a kind without a case returns two empty names, which the
    // caller takes as nothing to edit.
    Antet = Linii = String();
    switch (Tip)
    {
    case 8:
        Antet = "COMANDF", Linii = "COMANDF1";
        break;
    case 18:
        if (m->DispozitieLivrare())
            Antet = "COMANDL", Linii = "COMANDL1";
        else
            Antet = "COMANDC", Linii = "COMANDC1";
        break;
    case 43:
        Antet = "COMANDG", Linii = "COMANDG1";
        break;
    case 44:
        Antet = "CMDSUBEXT", Linii = "CMDSUBEXT1";
        break;
    case 53:
        Antet = "COMANDI", Linii = "COMANDI1";
        break;
    case 92:
        Antet = "COMANDSA", Linii = "COMANDSA1";
        break;
    default:
        break;
    }
}
} // namespace

// Checks the right, picks the table pair for the order's kind, builds one editor object for the
// header and one for the lines, and shows the editor modally with those that could be initialised.
// Saving inside it comes back through OnSaveExtensii while ShowModal is still running.
void TFrmComenzi::BExtCmdClick(TObject *)
{
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    if (!m || !h || !h->Active())
        return;
    const int32_t t = TipDoc();
    // 1: a billable supplier or client order needs the right of its kind
    auto accesDeniedExtensii = [t]()
    {
        if (t == 8)
            return AccesDenied("COMFURNFACTEXTENSII");
        if (t == 18)
            return AccesDenied("COMCLIFACTEXTENSII");
        return false;
    };
    // The right is asked for only when the order is billable; kinds other than 8 and 18 pass even
    // then.
    if (HI("Facturabil") == 1 && accesDeniedExtensii())
        return;
    String antet, linii;
    TabeleExtensie(m, t, antet, linii);
    // 2
    std::unique_ptr<TECfgEditor> e(new TECfgEditor(nullptr));
    // Declared after the editor's owner, so it is destroyed before it: the global pointer is
    // cleared while the editor still exists, on the early returns and on an exception too.
    struct TGlobal
    {
        ~TGlobal() { ECfgEditor = nullptr; }
    } global;
    ECfgEditor = e.get();
    e->FOnsaveDocument = [this](TObject *s) { OnSaveExtensii(s); };
    e->PDoc->SetCaption("Comanda " + TextCamp(h, "SeriaDoc") + TextCamp(h, "NrDoc") + " din " + TextCamp(h, "DataDoc"));
    e->SetTag(m->Tag());
    // Emptied for every kind and filled again below for kind 53 alone.
    e->SpecialProt = String();
    if (antet.isEmpty())
    {
        comandfrm::Eroare("Nu ai definit structura tabelelor configurabile pentru acest tip de document");
        return;
    }
    // 3: the order's code is a number; the queries take it as one
    const String cod = IntToStr(Cod(h, "CodComanda"));
    auto *obAntet = new TCFGObj(antet, m->ComandTable, "SELECT * FROM <OWNER>." + antet + " WHERE CODCOMANDA = " + cod);
    // Line extensions are keyed by line code, not by order code, hence the subquery over the
    // order's lines.
    auto *obLinii = new TCFGObj(
        linii, m->Comand1,
        "SELECT * FROM <OWNER>." + linii +
            " WHERE CODCOMANDA1 IN (SELECT CODCOMANDA1 FROM <OWNER>.COMANDA1 WHERE CODCOMANDA = " + cod + ")");
    if (t == 53)
        e->SpecialProt = m->ComandaReparatii() ? "UTILAJ" : "PROD";
    // 4
    if (obAntet->FInitializat)
        e->AddObject(obAntet);
    else
        delete obAntet;
    // An object that failed to initialise is deleted here and never reaches the editor. Header and
    // lines are judged separately, so the editor can open with only one of them.
    if (obLinii->FInitializat)
    {
        e->AddObject(obLinii);
        // These columns come from the order line itself, so that the user can tell which line an
        // extension row belongs to.
        obLinii->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
        obLinii->AddFrontField("IndexLocal", "IndexLinie", 30, taRightJustify);
        obLinii->AddFrontField("DenObiect", "Articol", 275, taLeftJustify);
        obLinii->AddFrontField("CodExtern", "CodExtern", 100, taLeftJustify);
        obLinii->AddFrontField("CodIntern", "CodIntern", 100, taLeftJustify);
        obLinii->AddFrontField("CantComandat", "CantComandat", 30, taRightJustify);
        obLinii->IndexFields = "Indexlocal";
        obLinii->IndexName = "Indexlocal";
    }
    else
        delete obLinii;
    // 5
    if (m->FromExportXML)
        e->ForceEditMode = true;
    // 6
    if (e->ListaObiecte.empty())
    {
        // Reached when the kind has table names but neither object could be initialised.
        comandfrm::Eroare("Nu ai definit structura tabelelor configurabile pentru acest tip de document");
        return;
    }
    e->ShowModal();
}

void TFrmComenzi::OnSaveExtensii(TObject *)
{
    TComandDB *m = Modul();
    if (!m)
        return;
    // Holds the module's flag up for the length of the export check and lowers it on every exit,
    // even if the check throws. It keeps a reference to the flag, so the module has to outlive
    // this call.
    struct TSalvare
    {
        bool &F;
        explicit TSalvare(bool &f) : F(f) { F = true; }
        ~TSalvare() { F = false; }
    } salvare{m->FromSalvareExtensii};
    m->CheckExportVararoz();
}
