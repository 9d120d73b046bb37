// A touch receipt's checks before the save, its print on the fiscal register, its totals, the link to the sale it
// was made from, and the customer's credit asked of the central server.
#include "retail/touchpos/VPosDB.h"

#include "retail/emulation/BonuriTabele.h"
#include "retail/emulation/CListEmuX.h"
#include "retail/fiscal/EmulDRV.h"

#include "agent/Sincronizari.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Http.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/JsonTree.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>

using namespace bonuri;

namespace
{
// An approver's OK through the privileged-access dialog; passes when nobody can approve.
bool AprobarePrivilegiat(const String &Camp, const String &Vechi, const String &Nou, const String &Motiv,
                         bool FaraPrivilegiatiTrece)
{
    // The dialog object belongs to this function alone, so every return path frees it.
    std::unique_ptr<TFrmPassPers> p(new TFrmPassPers(nullptr));
    // When nobody qualifies to approve, the caller's flag is the answer: DateValideBon passes
    // true, so a negative quantity goes through, while ValidareCreditRemote passes false, so its
    // refusal stands.
    if (!p->ExistaPrivilegiati("EMULARE", Camp, Vechi, Nou, Motiv, true))
        return FaraPrivilegiatiTrece;
    // OK is not enough by itself; the dialog must also hold a person's code other than 0.
    return p->ShowModal() == mrOk && p->CodPers != 0;
}

// A money member of the credit reply: its first "." read as the decimal separator, 0 when it is no number.
double SumaRaspuns(const String &Text)
{
    String t = Trim(Text);
    // Only the first point is replaced. With a comma as the local separator "1250.75" becomes
    // "1250,75", which TryStrToFloat can then read.
    if (const int i = Pos(".", t); i > 0)
        t = Copy(t, 1, i - 1) + String(FormatSettings().DecimalSeparator) + Copy(t, i + 1, Length(t));
    double v = 0;
    return TryStrToFloat(t, v) ? v : 0;
}
} // namespace

// Starts from the rounded receipt value and takes each payment off it; what is left must read as
// zero. EmulareValidatePost relies on Told to avoid a second message and on Cash for the cash
// ceiling.
bool TVPosDB::ModPlataValid(bool &Told, double &Cash)
{
    Told = false;
    Cash = 0;
    double rest = QlvRound(Real(Emulare, fEMULARE_Valoare), 2);
    // The walk uses a cloned cursor, so the current row of Emulare2 does not move under the
    // screen.
    TMemTable c(nullptr);
    c.CloneCursor(*Emulare2);
    for (c.First(); !c.Eof(); c.Next())
    {
        const double v = Real(&c, fEMULARE2_Valoare);
        const int32_t tip = c.Fields(fEMULARE2_TipPlata)->AsInteger();
        // Refused row by row, because the sum would not show it: 120 and -20 cover a receipt of
        // 100 exactly.
        if (v < 0)
        {
            Mesaj("``Nu sunt admise moduri de plata cu valori negative !", mtError);
            Told = true;
            return false;
        }
        rest -= v;
        // In the retail invoicing interface a payment with an amount needs an account; rows of 0
        // and payments of type 3 are exempt.
        if (IsInterfataFacturareRetail && v != 0 && Cod(&c, fEMULARE2_CodBankCont) == 0 && tip != 3)
        {
            static const char *const lipsa[] = {"``Nu ai setat valoarea constantei CasaImplicita",
                                                "``Nu ai setat valoarea constantei BancaImplicita",
                                                "``Nu ai setat valoarea constantei CasaCardImplicita"};
            // The array has texts for types 0 to 2 only, so the range is tested before the type
            // serves as index.
            if (tip >= 0 && tip <= 2)
            {
                Mesaj(lipsa[tip], mtError);
                Told = true;
            }
            return false;
        }
        if (tip == 0)
            Cash = v;
    }
    // to the cent as the amount is shown: a rest of -0.004 reads 0,00
    return FormatFloat("0.00", QlvRound(std::fabs(rest), 2)) == FormatFloat("0.00", 0);
}

// Checks the lines and, when Casa exists, fills its article list in the same walk.
// EmulareValidatePost must therefore create Casa first; the invoicing interfaces call this with
// Casa null and get the checks alone.
bool TVPosDB::DateValideBon()
{
    // The invoicing interfaces keep 2, a value that switches off the stock test below.
    ValidStocLaSalvB = 2;
    if (!InterfataFacturare())
    {
        const int64_t ut = Constanta("ValidStocLaSalvBUt");
        // A value of 1 or 3 in ValidStocLaSalvBUt wins; with any other value ValidStocLaSalvB
        // decides.
        ValidStocLaSalvB = int32_t(ut == 1 || ut == 3 ? ut : Constanta("ValidStocLaSalvB"));
    }
    if (Casa && !Casa->CitesteParametriCasa(int(Cod(Emulare, fEMULARE_CodCasaMarcat))))
        return false;
    const bool fortezPretRaft = Constanta("FortezPretRaft") == 1;
    TDataSet *l = Emulare1;
    Posteaza(l);
    if (l->IsEmpty())
    {
        Mesaj(Ml("mlNuAiSelectatNiciUnArticolPeBon", "Nu ai selectat nici un articol pe bon"), mtError);
        return false;
    }
    {
        // The search stops at the first negative line, so approval is asked once for the whole
        // receipt, however many such lines it has.
        bool negativ = false;
        TMemTable c(nullptr);
        c.CloneCursor(*l);
        for (c.First(); !c.Eof() && !negativ; c.Next())
            negativ = Real(&c, fEMULARE1_Cant) < 0;
        if (negativ && !AprobarePrivilegiat(String(), String(), String(), "Cantitate negativa", true))
            return false;
    }
    const bool cumulat = Constanta("ListareCumulata") == 1;
    // This loop moves the cursor of Emulare1 itself, not a clone, and leaves it past the last line
    // when all of them pass.
    for (l->First(); !l->Eof(); l->Next())
    {
        const String den = l->Fields(fEMULARE1_DenObiect)->AsString();
        if (Real(l, fEMULARE1_Cant) == 0)
        {
            Mesaj(Ml("mlIntroduCantitate", "Introdu Cantitate"), mtError);
            return false;
        }
        if (Real(l, fEMULARE1_PretArt) == 0)
        {
            Mesaj(Ml("mlArticolCuPretLaRaft0", "Articol cu pret la raft = 0") + "##" + den, mtError);
            return false;
        }
        // Unless FortezPretRaft is 1, a line may be sold at or below PretArt but not above it:
        // with PretArt 10, a Pret of 9.50 passes and 10.50 is refused.
        if (!fortezPretRaft && Real(l, fEMULARE1_Pret) > Real(l, fEMULARE1_PretArt))
        {
            Mesaj(Ml("mlNuSuntPermiseMajorariDePret", "Nu sunt permise majorari de pret"), mtError);
            return false;
        }
        // The stock call stands last in the condition, so it runs only for "=" lines with FaraStoc
        // 0 while the check is on. A result of exactly 0 passes; only a negative one is reported.
        if ((ValidStocLaSalvB == 1 || ValidStocLaSalvB == 3) && l->Fields(fEMULARE1_TipLinie)->AsString() == "=" &&
            l->Fields(fEMULARE1_FaraStoc)->AsInteger() == 0 &&
            GetStocRealEmul(Cod(l, fEMULARE1_CodObiect), Cod(l, fEMULARE1_CodGest), Cod(l, fEMULARE1_CodIoArt),
                            Real(l, fEMULARE1_PretNirStoc)) < 0)
        {
            Mesaj("``Depasire de stoc la articolul ##" + den, mtWarning);
            // Mode 1 warns and goes on with the line, mode 3 refuses the receipt.
            if (ValidStocLaSalvB == 3)
                return false;
        }
        if (!Casa)
            continue;
        // The pointer owns the article until release() hands it to Casa, so the early return on a
        // missing department frees it.
        auto art = std::make_unique<TInfoArt>();
        art->Pret = Real(l, fEMULARE1_Pret);
        art->PretArt = Real(l, fEMULARE1_PretArt);
        art->Cant = Real(l, fEMULARE1_Cant);
        art->SetDenUM(l->Fields(fEMULARE1_DenUM)->AsString());
        // The register gets the discount without its sign: -5 on the line is passed as 5.
        art->Discount = std::fabs(Real(l, fEMULARE1_Discount));
        art->Art = int32_t(Cod(l, fEMULARE1_CodObiect));
        int dep = 0;
        if (!Casa->GetDepArticol(Real(l, fEMULARE1_ProcTVA), dep))
            return false;
        art->ProcTVA_DEP = dep;
        const String text = Casa->GetInfoArticol(l);
        // With ListareCumulata 1 the article goes through TotalizeazaArticol under its info text;
        // otherwise each line becomes its own entry under the article's name.
        if (cumulat)
            Casa->TotalizeazaArticol(text, art.release());
        else
            Casa->ListaArticole->AddObject(den, art.release());
    }
    return true;
}

// True means that the save may go on, not that the receipt was printed: after a failed print the
// operator's Yes also gives true.
bool TVPosDB::DoListare()
{
    if (!Casa)
        return false;
    Casa->ValoareBon = QlvRound(Real(Emulare, fEMULARE_Valoare), 2);
    String eroare;
    bool listat = false;
    TModPlataCasa m = ModPlataCasaTouch(int32_t(Tag()));
    if (m.Record)
    {
        if (Tag() == emEURO)
            Casa->TipDriverEURO = 2;
        // The old payment record is deleted before the new one takes its place. release() passes
        // ownership to Casa, and GetModuriPlata fills the record before the print needs it.
        delete Casa->ModPlata;
        Casa->ModPlata = m.Nou.release();
        GetModuriPlata(Casa->ModPlata);
        // The customer display's connection is lent to the print only for the emDatecsDude
        // register; other kinds get null.
        listat = Casa->DoListBon(eroare, Tag() == emDatecsDude ? AfisajDude : nullptr);
    }
    if (listat)
    {
        // Fields can be assigned only in an edit or insert state, so the dataset is put into edit
        // when it is in neither.
        if (Emulare->State() != dsEdit && Emulare->State() != dsInsert)
            Emulare->Edit();
        // The printed mark and time are set only after a successful print; a receipt saved in
        // spite of a failure keeps the values it had.
        Emulare->Fields(fEMULARE_Listat)->SetAsInteger(1);
        Emulare->Fields(fEMULARE_DataListare)->SetAsDateTime(Now());
        return true;
    }
    // The default button is Yes. The error text is empty when no payment record existed for the
    // register and no print was tried.
    return MultiLangMsgDlg(TextModul("Ml", "mlNuPotListaLaCasaDeMarcatSalveziTotusiBonul",
                                     "Nu pot lista la casa de marcat... Salvezi totusi bonul ?") +
                               "#( " + eroare + " )",
                           String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

// Runs the cheap header checks first, then payments, lines, card and print, so that a receipt
// refused earlier never reaches the terminal or the register.
void TVPosDB::EmulareValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = Emulare;
    // Its destructor runs on every way out, so Casa is freed and reset to null and the cursor
    // restored after a refusal too. Nothing may keep Casa beyond this method.
    struct Final
    {
        TVPosDB *m;
        ~Final()
        {
            delete m->Casa;
            m->Casa = nullptr;
            if (Screen)
                Screen->SetCursor(crDefault);
        }
    } final{this};
    auto refuza = [&](const String &Text, TMsgDlgType Tip, const String &Titlu = String())
    {
        Mesaj(Text, Tip, Titlu);
        CanPost = false;
    };
    if (Cod(h, fEMULARE_CodCasaMarcat) == 0)
        return refuza(Ml("mlNuAiSelectatCasaLaCareListezi", "Nu ai selectat casa la care listezi"), mtInformation);
    OperatorCurent = Cod(h, fEMULARE_CodPers);
    if (Constanta("CereOperatorPos") == 1 && OperatorCurent == 0)
        return refuza(Ml("mlSelecteazaOperatorul", "Selecteaza operatorul"), mtInformation);
    if (Cod(h, fEMULARE_NrBon) == 0)
        return refuza(Ml("mlNumarDeBonInexistent", "Numar de bon inexistent"), mtInformation);
    if (h->Fields(fEMULARE_DataBon)->IsNull())
        return refuza(Ml("mlSelectatiDataBonului", "Selectati data bonului"), mtInformation);
    // Only whole days are compared. Answering No keeps the receipt's date and the validation
    // continues.
    if (std::trunc(h->Fields(fEMULARE_DataBon)->AsDateTime()) != std::trunc(Date()) &&
        MultiLangMsgDlg("Data bonului difera de data calendaristica.#Corectez data bonului ?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
        h->Fields(fEMULARE_DataBon)->SetAsDateTime(Date());
    if (QlvRound(Real(h, fEMULARE_Valoare), 2) < 0)
        return refuza("``Bonul are valoarea negativa !!", mtError, "Atentie");
    // Must come before the ceiling test, since it fills ValoareCash.
    if (!ModPlataValid(SkipMessage, ValoareCash))
    {
        if (!SkipMessage)
            Mesaj(Ml("mlSumaModurilorDePlataDepastesteValoareaBonului",
                     "Suma modurilor de plata depasteste valoarea bonului"),
                  mtInformation);
        CanPost = false;
        return;
    }
    // A ceiling of 0 means no limit. Only the cash part counts: with 5000 set, 5000 in cash passes
    // and 5000.01 does not.
    if (const double plafon = ConstantaReal("ValMaxBonEmul"); plafon != 0 && plafon < ValoareCash)
        return refuza("``Depasire plafon la vanzarea pe casa de marcat !", mtWarning);
    // Invoicing ends here, with no register object, card transaction or closing dialog.
    if (InterfataFacturare())
    {
        CanPost = DateValideBon();
        return;
    }
    Casa = CasaBon(int32_t(Tag()), EmulareRemote, IPServerEmulare, PortServerEmulare, TimeOutServerEmulare);
    if (!DateValideBon())
    {
        CanPost = false;
        return;
    }
    OptiuniListare(Casa, h, OperatorCurent);
    // Values 1 and 3 to 7 send the card amount to the terminal; with others, 2 included, the step
    // is skipped.
    if (const int64_t pos = Constanta("ComunicPosEMUL"); pos == 1 || (pos >= 3 && pos <= 7))
    {
        double card = 0;
        TMemTable c(nullptr);
        c.CloneCursor(*Emulare2);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fEMULARE2_TipPlata)->AsInteger() == CodPlataCard() && Real(&c, fEMULARE2_Valoare) != 0)
                card = Real(&c, fEMULARE2_Valoare);
        if (card != 0 && !(TranzactieBancaOK && TranzactieBancaOK(card)))
        {
            CanPost = false;
            return;
        }
    }
    if (ListareAutomata)
    {
        CanPost = DoListare();
        return;
    }
    std::unique_ptr<TEListEmuX> inchidere(new TEListEmuX(nullptr));
    inchidere->CuFacturare = true;
    inchidere->Valoare = QlvRound(Real(h, fEMULARE_Valoare), 2);
    inchidere->Numerar = ValoareCash;
    // Cleared before the dialog so that an invoice request from an earlier receipt does not carry
    // over.
    FacturareAfterPost = false;
    switch (inchidere->ShowModal())
    {
    case mrOk:
        CanPost = DoListare();
        break;
    case mrYes:
        CanPost = DoListare();
        // The invoice is requested only when DoListare let the save go on; EmulareAfterNetPost
        // acts on it.
        FacturareAfterPost = CanPost;
        break;
    // Retry saves the receipt without printing it, while any answer not listed here stops the
    // save.
    case mrRetry:
        CanPost = true;
        break;
    default:
        CanPost = false;
    }
}

void TVPosDB::EmulareBeforeNetPost()
{
    // The pending line is posted first, because the header totals are computed from the lines.
    Posteaza(Emulare1);
    ScrieTotaluriBon(Emulare, TotaluriLiniiBon(Emulare1));
}

void TVPosDB::EmulareAfterNetPost()
{
    BonSalvat = true;
    ValoareBon = Real(Emulare, fEMULARE_Valoare);
    LastOperator = Cod(Emulare, fEMULARE_CodPers);
    WriteDefaultValue(g_sUser(), "EMULARE_OPERATOR", IntToStr(LastOperator), "Defaults.Ini");
    if (FacturareAfterPost && ApasaFactura)
        ApasaFactura();
    LeagaBonDeVanzare(CodVanzare, Cod(Emulare, fEMULARE_CodEmulare), IsInterfataFacturare);
}

bool CitesteInfoDatorii(const std::string &Raspuns, TInfoDatorii &Info, String &Eroare)
{
    std::string text;
    text.reserve(Raspuns.size());
    // Each backslash is doubled so that the parser reads it as a plain character and not as the
    // start of an escape.
    for (char ch : Raspuns)
    {
        text += ch;
        if (ch == '\\')
            text += '\\';
    }
    platform::JsonValue v;
    // a reply that is not the expected object is a failed call: passing it would let the customer buy over his
    // limit whenever the server answers with an error page
    if (!platform::ParseJson(text, v) || !v.IsObject() || !v.Member("InfoDatorii").IsObject())
    {
        Eroare = "raspunsul serverului nu contine InfoDatorii";
        return false;
    }
    const platform::JsonValue &d = v.Member("InfoDatorii");
    // Counts take the same path as amounts and lose any fraction, so "3.00" gives 3.
    auto intreg = [&](const char *Nume) { return int64_t(SumaRaspuns(d.Member(Nume).Text())); };
    Info.SoldPart = SumaRaspuns(d.Member("SoldPart").Text());
    Info.Credit = SumaRaspuns(d.Member("Credit").Text());
    Info.ValoareDepasireTermen = SumaRaspuns(d.Member("ValoareDepasireTermen").Text());
    Info.DepasireTermen = intreg("DepasireTermen");
    Info.FacturiCuSold = intreg("FacturiCuSold");
    Info.ZileDepasire = intreg("ZileDepasire");
    return true;
}

bool TVPosDB::ValidareCreditRemote(bool SalvareDoc)
{
    TDataSet *h = Emulare;
    // Without the ConsultSoldBaza setting, or without a customer on the receipt, the check passes
    // and no request is sent.
    if (Constanta("ConsultSoldBaza") != 1 || Cod(h, fEMULARE_CodPart) == 0)
        return true;
    TInfoDatorii info;
    try
    {
        platform::HttpClient http;
        http.ContentType = "application/json";
        http.Accept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
        http.AcceptCharset = "UTF-8, *;q=0.8";
        http.TimeoutMs = 60000;
        platform::JsonValue corp = platform::JsonValue::MakeObject();
        corp.Add("CodPart", platform::JsonValue::MakeString(IntToStr(Cod(h, fEMULARE_CodPart))));
        corp.Add("CodLocatie", platform::JsonValue::MakeString(IntToStr(Cod(h, fEMULARE_CodLocatie))));
        corp.Add("DataReferinta", platform::JsonValue::MakeString(h->Fields(fEMULARE_DataBon)->AsString()));
        const String url = "http://" + Trim(ConstantaText("IPConsultSoldBaza")) + ":" +
                           IntToStr(Constanta("PortConsultSoldBaza")) +
                           // the method's name travels in double quotes, encoded on the wire
                           "/datasnap/rest/tservermethods/%22GetdatoriiPartener%22";
        const platform::HttpResponse r = http.Post(url, corp.ToJson());
        String eroare;
        // Thrown so that a bad reply ends in the same refusal as a connection error; a failed HTTP
        // status is reported by its code and reason.
        if (!CitesteInfoDatorii(r.Body, info, eroare))
            throw Exception(r.Ok() ? eroare : IntToStr(int64_t(r.StatusCode)) + " " + r.Reason);
    }
    catch (const Exception &e)
    {
        const String text = StringReplace(e.Message(), "\n", "####", {rfReplaceAll});
        Mesaj("Eroare consultare sold pe baza " + text, mtError);
        return false;
    }
    // With SoldPart 900, a receipt of 250 and ValEditata 100 the exposure is 1050; against a
    // credit of 1000 that is 50 over.
    const double expunere = info.SoldPart + Real(h, fEMULARE_Valoare) - ValEditata;
    String mesaj;
    bool ok = true;
    // A credit of 0 or less sets no limit.
    if (info.Credit > 0)
    {
        if (expunere > info.Credit)
        {
            mesaj = MlFormat("Depasire de credit !! ## Limita de creditare: %s lei.## -Depasire limita cu:  %s lei.##",
                             std::vector<String>{FormatFloat("#,##0.00", info.Credit),
                                                 FormatFloat("#,##0.00", expunere - info.Credit)});
            ok = false;
        }
        else if (!SalvareDoc)
            mesaj = "Rest limita credit " + FormatFloat("#,##0.00", info.Credit - expunere);
    }
    // Overdue invoices count only outside the save; during it the credit limit alone decides.
    if (!SalvareDoc && info.DepasireTermen > 0)
    {
        if (!mesaj.isEmpty())
            mesaj += "####";
        mesaj += "Exista " + IntToStr(info.DepasireTermen) + " facturi cu termenul de plata depasit in valoare de " +
                 FormatFloat("0.##", info.ValoareDepasireTermen) + " lei ";
        ok = false;
    }
    if (!mesaj.isEmpty())
        Mesaj(mesaj, mtInformation);
    if (ok)
        return true;
    // The reason has already been shown, and an approver may still let the sale pass; with nobody
    // able to approve, it is refused.
    return AprobarePrivilegiat("SOLDPART", "0", FormatFloat("0.00", expunere), "Depasire sold", false);
}

void TVPosDB::UpdateRemoteTotalPuncte()
{
    const String admin = Trim(ConstantaText("AdminBaza"));
    if (admin.isEmpty())
        return;
    TSincronizari s("QUELVARBAZA", admin, false);
    // The points are sent only over an open connection; a failed one raises no message here.
    if (s.ConnectRemote(true))
        s.SetPunctePart(int32_t(Cod(Emulare, fEMULARE_CodPart)));
}
