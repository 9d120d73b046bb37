// The sales window's certificates, medicine verification, extension data and exports: the delivered batches'
// quality certificates printed (asked again once printed, and when batches lack their certificate), the medicine
// packs verified, the document's extension tables edited by kind, the EDI export starting where the last one
// ended, the lines as 2D barcodes, the current delivery as XML, and the line's unit chosen from its panel.
#include "documents/outputs/IesiriFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/outputs/NIesiriDB.h"

#include "documents/CarneteDoc.h"
#include "documents/CfgTableEdit.h"
#include "documents/printlists/ListCertif.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "integrations/edi/IesiriEdi.h"
#include "integrations/edi/LivrToXML.h"
#include "integrations/nmvs/VerifNMVSFrm.h"
#include "retail/bcs/InterfataBCS.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

#include <memory>

// Wires the document's side commands and carries them out. The handlers read the document's code
// and kind from the header at the moment of the click, so the same controls serve whichever
// document is open. Certificate printing passes three gates (reprint question, missing
// certificates, version choice) before the printed mark is written to the server and then to the
// header. Extension editing turns the document kind into table names and those into configuration
// objects for a shared editor. The certificate book's data are attached when its connection is
// first asked for.
void TFrmIesiri::CreeazaComenziCertificate()
{
    bPrintCertif->SetCaption("&Listare");
    bPrintCertif->SetHint("Listare#certificat de calitate");
    bPrintCertif->OnClick = [this](TObject *s) { bPrintCertifClick(s); };
    bNMVS = intrarifrm::Buton(this, PNMVS, "bNMVS", "NMVS", 2, 1, 92);
    bNMVS->OnClick = [this](TObject *s) { bNMVSClick(s); };
    BExtIes = intrarifrm::Buton(this, PTop, "BExtIes", "Ext", 824, 3, 32);
    BExtIes->SetHint("Informatii suplimentare document");
    BExtIes->OnClick = [this](TObject *s) { BExtIesClick(s); };
    MeniuComanda(PopupToate, "ExportEDI", "Export EDI", 0, [this](TObject *s) { ExportEDIClick(s); });
    BList2D->SetCaption("&Listare 2D");
    BList2D->SetHint("Listare coduri de bare 2D");
    BList2D->OnClick = [this](TObject *s) { BList2DClick(s); };
    BToXML = intrarifrm::Buton(this, TbLivrare, "BToXML", "&Listare", 880, 34, 56);
    BToXML->SetHint("Export livrare in XML (format specific)");
    BToXML->OnClick = [this](TObject *s) { BToXMLClick(s); };

    // the certificate book, kept in a panel the resource hides
    PCertif = intrarifrm::Panou(this, PBottDoc1, "PCertif", String(), 4, 60, 150, 26);
    PCertif->SetVisible(false);
    DCCarnetCertif = new TQlvDBDataConnection(this);
    DCCarnetCertif->SetName("DCCarnetCertif");
    // The data set is supplied by DCCarnetCertifConnect on demand, not when the connection is
    // created.
    DCCarnetCertif->AutoConnect = false;
    DCCarnetCertif->OnConnect = [this](TObject *s) { DCCarnetCertifConnect(s); };
    lkbCarnetCertif =
        iesirifrm::Selector(this, PCertif, "lkbCarnetCertif", "Carnet Certificat", "CarnetCertif", 2, 2, 146);
    lkbCarnetCertif->SetLookupSource(DCCarnetCertif);
    lkbCarnetCertif->SetLookupField("CODCARNET");
    lkbCarnetCertif->SetLookupDisplay("DENUMIRE");
    lkbCarnetCertif->OnComeback = [this](TObject *s) { lkbCarnetCertifComeback(s); };
}

// ---- quality certificates ----

void TFrmIesiri::bPrintCertifClick(TObject *Sender)
{
    TDataSet *h = Antet();
    // The question appears only for a document already marked as printed, with No as the default
    // answer.
    if (h->Fields(fIESIRI_Listatcertif)->AsLargeInt() == 1 &&
        MultiLangMsgDlg("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    if (!CertificateDeListat(Constanta("ArtFaraCertif")))
        return;
    const int64_t cod = h->Fields(fIESIRI_Codies)->AsLargeInt();
    // the version is chosen on the button, the list printed and freed on every path
    if (!ListareCertificateLivr(cod, TipDoc(), dynamic_cast<TComponent *>(Sender)))
        return;
    // Reached only after a successful listing, so a cancelled version choice leaves the document
    // unmarked.
    SetDocListat(TipDoc(), cod, "LISTATCERTIF", 1);
    // the header shows what the server now holds, so that the next print asks again
    TField *f = h->Fields(fIESIRI_Listatcertif);
    // In browse state the mark needs its own edit and post. If the user is already editing, just
    // the value is set, and it is saved or dropped together with their other changes.
    if (h->State() == dsBrowse)
    {
        h->Edit();
        f->SetAsInteger(1);
        h->Post();
    }
    else
        f->SetAsInteger(1);
}

void TFrmIesiri::bNMVSClick(TObject *)
{
    DoVerifNMVS(Antet()->Fields(fIESIRI_Codies)->AsLargeInt(), TipDoc());
}

// ---- extension data ----

std::pair<String, String> TFrmIesiri::TabeleExtensie(int32_t Tip, bool CuLiniiFacturi)
{
    // The first name is the header's extension table and the second the lines' table. An empty
    // first name means the kind has no extension, an empty second one that only the header has it.
    // Kind 20 without CuLiniiFacturi gives IESIRIEXT and an empty string; kind 22 gives two empty
    // strings.
    switch (Tip)
    {
    case 14:
        return {"DIMINEXT", "DIMIN1EXT"};
    case 15:
        return {"MARIRIEXT", "MARIRI1EXT"};
    case 16:
        return {"MONETAREXT", "MONETAR1EXT"};
    case 19:
    case 20:
    case 26:
        return {"IESIRIEXT", CuLiniiFacturi ? String("IESIRI1EXT") : String()};
    case 21:
        return {"IESBF", "IES1BF"};
    case 23:
        return {"IESSUB", "IES1SUB"};
    case 24:
        return {"BONCONSEXT", "BONCONS1EXT"};
    default:
        return {};
    }
}

void TFrmIesiri::BExtIesClick(TObject *)
{
    TIesiriDB *m = Modul();
    const int32_t t = TipDoc();
    // The module may be null here, so it is tested inside the argument, ahead of the common check
    // below.
    const auto [antet, linii] = TabeleExtensie(t, m && m->NeedExtensieIesiri1EXT);
    if (!m || antet.isEmpty())
        return;
    TDataSet *h = Antet();
    const String cod = IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt());
    std::vector<TCFGObj *> obiecte{
        new TCFGObj(antet, m->IesTable, "SELECT * FROM <OWNER>." + antet + " WHERE CODIES = " + cod)};
    if (!linii.isEmpty())
    {
        // The lines' extension rows are keyed by line, so they are reached through the document's
        // lines in IESIRI1.
        auto *l = new TCFGObj(linii, m->Iesiri1,
                              "SELECT * FROM <OWNER>." + linii +
                                  " WHERE CODIES1 IN (SELECT CODIES1 FROM <OWNER>.IESIRI1 WHERE CODIES = " + cod + ")");
        // The descriptive columns are added only to an object that found its structure. The object
        // joins the list either way, and the editor's answer then decides whether the error is
        // shown.
        if (l->FInitializat)
        {
            l->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
            l->AddFrontField("DenObiect", "Articol", 275, taLeftJustify);
            l->AddFrontField("CodExtern", "CodExtern", 150, taLeftJustify);
            l->AddFrontField("CodIntern", "CodIntern", 150, taLeftJustify);
            l->AddFrontField("Cant", "Cant", 70, taRightJustify);
        }
        obiecte.push_back(l);
    }
    // Prefix, series and number are joined without separators: AB, X and 12 read as ABX12.
    const String titlu = "Document: " + h->Fields(fIESIRI_Prefixdoc)->AsString() +
                         h->Fields(fIESIRI_Seriadoc)->AsString() + h->Fields(fIESIRI_Nrdoc)->AsString() + " din " +
                         h->Fields(fIESIRI_Datadoc)->AsString();
    // objects whose structure is not defined are freed by the editor's frame
    if (!ArataInformatiiSuplimentare(titlu, t, obiecte))
        Eroare("Nu ai definit structura tabelelor configurabile pentru acest tip de document");
}

// ---- exports ----

void TFrmIesiri::ExportEDIClick(TObject *)
{
    TDataSet *h = Antet();
    // The export starts from the path remembered in ePath.
    TEdiIes e(h->Fields(fIESIRI_Codies)->AsLargeInt(), TipDoc(), h->Fields(fIESIRI_Codlocatie)->AsLargeInt(), ePath, 0);
    // Writes the export's final path back into ePath when the scope ends, even if DoExport throws.
    // It must be declared after the exporter: locals are destroyed in reverse order, so the
    // exporter is still alive when its path is read.
    struct TPastreaza
    {
        TEdiIes &E;
        String &Cale;
        ~TPastreaza() { Cale = E.ExpPath; }
    } pastreaza{e, ePath};
    e.DoExport();
}

void TFrmIesiri::BList2DClick(TObject *)
{
    TIesiriDB *m = Modul();
    if (!m)
        return;
    const int32_t t = TipDoc();
    // The export gets a clone of the lines, not the table the window is showing.
    TMemTable *linii = m->Iesiri1->Clone();
    TBCS bcs(t, TExportBCS, linii, tBCSText);
    // The lines are bound to the exporter before DoExportBCS runs on them.
    m->LeagaLiniiBCS(bcs, t);
    bcs.DoExportBCS(Antet()->Fields(fIESIRI_Nrdoc)->AsString(), true);
}

void TFrmIesiri::BToXMLClick(TObject *)
{
    TIesiriDB *m = Modul();
    // The first field of the current delivery is its key, so an open table with at least one row
    // is required.
    if (!m || !m->Livr->Active() || m->Livr->IsEmpty())
        return;
    TELivrToXML f(m->Livr->Fields(0)->AsLargeInt());
    f.ShowModal();
}

// ---- the certificate book and the line's unit ----

void TFrmIesiri::DCCarnetCertifConnect(TObject *)
{
    TIesiriDB *m = Modul();
    // Attaches the view once. If the module or its book is not there yet, the connection stays
    // empty and the next connect tries again.
    if (!DCCarnetCertif->DataSet() && m && m->CarnetCertif)
        DCCarnetCertif->SetDataSet(m->CarnetCertif->ViewCarnet());
}

void TFrmIesiri::lkbCarnetCertifComeback(TObject *) {}

void TFrmIesiri::ModiUM(TObject *Sender)
{
    auto *c = dynamic_cast<TControl *>(Sender);
    if (!DocArtObj || !c)
        return;
    DocArtObj->SelecteazaUMSec(c);
    // Read after the selection, so the control's caption shows the unit now on the line.
    c->SetCaption(Linii()->Fields(fIESIRI1_Denum)->AsString());
}
