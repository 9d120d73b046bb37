// The sales window's automatic export after an operated invoice or delivery note is saved: the firm's mode, the
// file exported from the document's list and marked printed, opened, announced, mailed or attached, and a
// marketplace invoice's file published to its order.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "crm/NDocumenteDB.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/printlists/ListFactIes.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "integrations/Emag.h"
#include "lists/ListUtils.h"
#include "printing/MPrintDialog.h"
#include "printing/eMailFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

using namespace iesirifrm;

namespace
{
// Doubles each backslash, so C:\Exp\a.pdf becomes C:\\Exp\\a.pdf. Listeaza uses it for paths put
// into message texts; opening, mailing and attaching get the path as it is.
String Dublat(const String &Cale)
{
    return StringReplace(Cale, "\\", "\\\\", {rfReplaceAll});
}
// Joins the text around a line break without a space: "A", CR, LF, "B" gives "AB". Listeaza needs
// this where a parsed list text becomes a file name or a mail subject.
String FaraRanduri(const String &s)
{
    return StringReplace(StringReplace(s, "\r", "", {rfReplaceAll}), "\n", "", {rfReplaceAll});
}
} // namespace

// Turns the firm's constant into a mode plus the mail and attachment flags; types other than 19,
// 20 and 26 get the defaults. The marketplace test must precede the printed test: a marketplace
// document is raised to 5, so being printed already does not stop its export. A constant of 3 on a
// printed document falls to 0, while 6 to 8 pass the printed test and still mail or attach.
TFrmIesiri::TModExport TFrmIesiri::ModExport(int32_t Tip, int64_t Constanta, bool Marketplace, bool Listat)
{
    TModExport m;
    if (Tip != 19 && Tip != 20 && Tip != 26)
        return m;
    int64_t mod = Constanta;
    // 1
    if (Marketplace)
        mod = 5;
    // 2
    if (Listat && mod < 5)
        mod = 0;
    // 3, 4
    if (mod == 5)
        mod = 4;
    else if (mod == 6)
    {
        mod = 0;
        m.Mail = true;
    }
    else if (mod == 7)
    {
        mod = 0;
        m.Atasament = true;
    }
    else if (mod == 8)
    {
        // Constant 8 keeps mode 1 beside the mail flag, and Listeaza reads that 1 to load the mail
        // addresses without the document's partner and location. Constant 6 mails with them.
        mod = 1;
        m.Mail = true;
    }
    // Values with no branch above pass through unchanged, but they do not export: a constant of 1
    // gives mode 1 with no flag set, so Exporta stays false.
    m.Mod = mod;
    // 5
    m.Exporta = mod == 2 || mod == 3 || mod == 4 || m.Mail || m.Atasament;
    return m;
}

bool TFrmIesiri::CheckisFacturaEmag() const
{
    TDataSet *h = Antet();
    TField *p = h->FindField("Platforma_Online");
    // Platforma_Online may be absent from the header's dataset, hence the null test. An order
    // reference made only of spaces counts as missing.
    return p && p->AsLargeInt() == 1 && !Trim(h->Fields(fIESIRI_Nri)->AsString()).isEmpty();
}

void TFrmIesiri::TryAutoPrintDoc()
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    // A document not yet operated is left alone. Type 20 has its own constant; the other types
    // read AutoExportF, and ModExport then drops those that are not exported.
    if (h->Fields(fIESIRI_Operat)->AsLargeInt() != 1)
        return;
    const TModExport m = ModExport(t, Constanta(t == 20 ? "AutoExportAv" : "AutoExportF"), CheckisFacturaEmag(),
                                   h->Fields(fIESIRI_Listat)->AsLargeInt() == 1);
    if (m.Exporta)
        Listeaza(m);
}

void TFrmIesiri::Listeaza(const TModExport &Mod)
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    // 1
    const int32_t id = t == 20 ? 140 : t == 26 ? 141 : 101;
    String nume;
    // 2
    if (!VerListaImplicitaPePartener(h->Fields(fIESIRI_Partener)->AsLargeInt(), id, BPrint, true))
    {
        Eroare("Nu gasesc configurare implicita pentru aceasta lista#" + nume);
        return;
    }
    // 3
    TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // The list is declared before the guard below, so it is destroyed after it: the dialog that
    // was handed l.Lista goes first.
    TListFactIes l(h->Fields(fIESIRI_Codies)->AsLargeInt(), int16_t(t), BPrint, true);
    TMPrintDialog *dlg = nullptr;
    // Holds the dialog pointer by reference, so it sees the dialog created further down and cleans
    // up on early returns and exceptions too. The global is cleared only if it still points to
    // this dialog.
    struct Final
    {
        TMPrintDialog *&D;
        TCursor C;
        ~Final()
        {
            delete D;
            if (MPrintDialog == D)
                MPrintDialog = nullptr;
            Screen->SetCursor(C);
        }
    } final{dlg, vechi};
    if (!l.MakeStructureX())
    {
        Eroare("Eroare la export#" + nume);
        return;
    }
    // 4
    dlg = new TMPrintDialog(nullptr);
    MPrintDialog = dlg;
    dlg->SetLista(l.Lista);
    // The list's own file name wins. If it is empty, the name is built from the header: prefix F,
    // series AB, number 12 and date 05.03.2024 give FAB12_05_03_2024.
    nume = FaraRanduri(l.Lista->NamesParsed[hfListFName]->Text());
    if (nume.isEmpty())
        nume = h->Fields(fIESIRI_Prefixdoc)->AsString() + iesirifrm::Text(h, "SeriaDoc") +
               h->Fields(fIESIRI_Nrdoc)->AsString() + "_" +
               StringReplace(DateToStr(h->Fields(fIESIRI_Datadoc)->AsDateTime()), ".", "_", {rfReplaceAll});
    const String cale = dlg->ExportLista(nume);
    // 6
    if (cale.isEmpty() || !FileExists(cale))
    {
        Eroare("Eroare la export#" + Dublat(cale));
        return;
    }
    // 5
    SetDocListat(t, h->Fields(fIESIRI_Codies)->AsLargeInt(), "LISTAT", 1);
    // Reached only once the file is known to exist, as is the printed mark above; a failed export
    // leaves the document unmarked and unpublished.
    CheckUploadEMag(cale);
    // Mode 2 opens the file and mode 3 reports its path. Mode 4, which marketplace invoices get,
    // does neither.
    if (Mod.Mod == 2)
        ExecuteCommand(this, "Export", cale, nullptr, String(), 1);
    else if (Mod.Mod == 3)
        Info(StringReplace("Export realizat in fisierul ## %s", "%s", Dublat(cale), {}));
    if (Mod.Mail)
    {
        const int64_t agent = Constanta("MailFactAgent") == 1 ? h->Fields(fIESIRI_Agent)->AsLargeInt() : 0;
        if (Mod.Mod == 1)
        {
            IncarcaAdreseEmailSMS(0, 0, 0, agent, 0, 0);
            Qlv_AGENDA = 0;
            Qlv_Part = 0;
        }
        else
            IncarcaAdreseEmailSMS(h->Fields(fIESIRI_Codlocatie)->AsLargeInt(), h->Fields(fIESIRI_Partener)->AsLargeInt(),
                                  0, agent, 0, 0);
        // the mail's macros name the document through these
        Qlv_CodDoc = h->Fields(fIESIRI_Codies)->AsLargeInt();
        Qlv_TipDoc = t;
        if (!RecMailPtr)
            RecMailPtr = std::make_shared<TRecMail>();
        // The mail settings are kept in the shared RecMailPtr and loaded only while the server
        // code is 0, so later mails reuse them.
        if (RecMailPtr->CodServer == 0)
            InitRecMail(Qlv32_MainSQLConnection, 0, *RecMailPtr);
        const String subiect = FaraRanduri(l.Lista->NamesParsed[hfListSubject]->Text()),
                     corp = l.Lista->NamesParsed[hfListMessage]->Text();
        EmailFile(Qlv32_MainSQLConnection, *RecMailPtr, GetEmailuriFromLista(), subiect, corp, cale, Mod.Mod != 1);
        // Stand-in: CRM and attachments: the SMS after an automatic e-mail (SMSMes) is not built
    }
    if (Mod.Atasament)
    {
        // Set here as well, because the mail branch, which also sets them, does not run for
        // constant 7.
        Qlv_CodDoc = h->Fields(fIESIRI_Codies)->AsLargeInt();
        Qlv_TipDoc = t;
        BagaAtasament(cale, h->Fields(fIESIRI_Codies)->AsLargeInt(), t);
        Info(StringReplace("Export realizat in fisierul ## %s", "%s", Dublat(cale), {}));
    }
}

String TFrmIesiri::GetIDComanda(const String &NRI)
{
    // Pos counts from 1, so "12345-2" gives "12345"; a reference without a dash is returned whole.
    const int p = Pos("-", NRI);
    return p > 0 ? LeftStr(NRI, p - 1) : NRI;
}

void TFrmIesiri::CheckUploadEMag(const String &NumePDF)
{
    String baza = ConstantaText("URLPDF_Emag");
    // An empty base address switches publishing off. The marketplace receives that address plus
    // the bare file name, not the local path, so the slash added below must separate the two.
    if (baza.isEmpty())
        return;
    if (RightStr(baza, 1) != "/")
        baza += "/";
    if (!CheckisFacturaEmag())
        return;
    const String fisier = ExtractFileName(NumePDF);
    if (fisier.isEmpty())
        return;
    TEmag e(ConstantaText("emag_UserName"), ConstantaText("emag_Password"));
    // the document stays exported whatever the marketplace answers
    if (!e.UploadAttachment(GetIDComanda(Antet()->Fields(fIESIRI_Nri)->AsString()), baza + fisier, fisier))
        Urma(" upload marketplace: " + e.MesajEroare);
}
