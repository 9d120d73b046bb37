// The partner card's commands that bring data from outside registers: coordinates, the tax office, the EU
// VAT check, the open company-data service and the register of VAT on collection.
#include "nomenclatures/PartInfoExterne.h"

#include "nomenclatures/FrmPart.h"
#include "nomenclatures/FrmPartCommon.h"
#include "nomenclatures/GoogleMaps.h"
#include "nomenclatures/InfoRTVAI.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/WebUtils.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/os/Http.h"
#include "platform/os/Xml.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

// Both can be changed at run time. The address is read at each request, but the name also goes
// into a button's caption when the card is built, so a later change reaches the messages and not
// that button.
String OpenApiServiceUrl = QStringLiteral("http://openapi.invalid");
String OpenApiServiceName = QStringLiteral("OpenAPI");

namespace
{
// Plain ASCII only; TitleCase uses it to decide where a word begins.
bool IsAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

String LowerAZ(const String &S)
{
    String r = S;
    // Walks over a copy, so the caller's text stays as it was. The two ASCII cases lie 32 apart
    // ('A' is 65, 'a' is 97); letters outside A-Z are left alone.
    for (QChar &c : r)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return r;
}

String UpperAZ(const String &S)
{
    String r = S;
    for (QChar &c : r)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return r;
}

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Atentie!", qlvdata::TMsgDlgKind::Error); }

// Null as long as the partner module does not exist; InEditare accepts that null and answers
// false.
TQlvDBMasterTable *P() { return DBPart ? DBPart->NPartTable : nullptr; }

bool InEditare(TQlvDBTable *T) { return T && (T->NetState() == dsNetInsert || T->NetState() == dsNetEdit); }

// The card's current fiscal code; empty stops with the usual message
bool CodFiscalCurent(TDataSet *CF, String &Cod)
{
    // Blanks alone count as no code, but a code that passes is handed over untrimmed. A true
    // answer also means that CF is open and has a record, which the callers rely on when they read
    // it again.
    Cod = CF && CF->Active() && !CF->IsEmpty() ? CF->FieldByName("CODFISCAL")->AsString() : String();
    if (!Cod.trimmed().isEmpty())
        return true;
    if (CF && CF->Active())
        TestAsString(CF->FieldByName("CODFISCAL"), String(), "Introdu CIF!", nullptr);
    else
        Eroare("Introdu CIF!");
    return false;
}

// The outside data may overwrite the partner's name and address only through the main fiscal code;
// a partner can have other codes besides it.
bool EstePrincipal(TDataSet *CF) { return CF && !CF->IsEmpty() && CF->FieldByName("PRINCIPAL")->AsInteger() == 1; }

} // namespace

// Sorts the characters without regard to their place and drops the rest: "ro 123-45" gives Numere
// "12345" and Litere "RO".
void ExtractFromCIF(const String &Cod, String &Numere, String &Litere)
{
    Numere.clear();
    Litere.clear();
    for (QChar c : UpperAZ(Cod))
    {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            Numere += c;
        else if (u >= u'A' && u <= u'Z')
            Litere += c;
    }
}

// Lowers everything, then raises each letter that opens the text or follows something other than a
// letter or digit: "SC ALFA-BETA 2A" becomes "Sc Alfa-Beta 2a", where the last a follows a digit
// and stays small.
String TitleCase(const String &S)
{
    const String low = LowerAZ(S);
    String r = low;
    for (int i = 0; i < r.size(); ++i)
    {
        const char16_t u = low[i].unicode();
        const bool dupaSeparator = i == 0 || !IsAsciiLetterOrDigit(low[i - 1]);
        if (u >= u'a' && u <= u'z' && dupaSeparator)
            r[i] = QChar(char16_t(u - 32));
    }
    return r;
}

// Only the very first character can be raised, so "3 BRAZI" becomes "3 brazi".
String SentenceCase(const String &S)
{
    String r = LowerAZ(S);
    if (!r.isEmpty() && r[0].unicode() >= u'a' && r[0].unicode() <= u'z')
        r[0] = QChar(char16_t(r[0].unicode() - 32));
    return r;
}

// Trims, cuts the company form, then sets the case: "SC Alfa SRL" with CharType 1 and both cuts on
// goes through "Alfa SRL" and "Alfa" to "ALFA". A CharType outside 1 to 4 keeps the letters as
// they came.
String FormatDen(const String &Den, int64_t CharType, bool RemSC, bool RemSRL)
{
    String s = Den.trimmed();
    if (s.size() > 2)
    {
        const String u = s.toUpper();
        if (RemSC)
        {
            if (u.startsWith("SC "))
                s = Copy(s, 4);
            else if (u.startsWith("S.C. "))
                s = Copy(s, 5);
        }
        if (RemSRL)
            for (const char *e : {" SRL", " S.R.L.", " SA", " S.A."})
                if (s.toUpper().endsWith(QLatin1String(e)))
                {
                    s.chop(int(qstrlen(e)));
                    break;
                }
    }
    switch (CharType)
    {
    case 1: s = UpperAZ(s); break;
    case 2: s = LowerAZ(s); break;
    case 3: s = TitleCase(s); break;
    case 4: s = SentenceCase(s); break;
    default: break;
    }
    return s.trimmed();
}

String FormatDen(const String &Den)
{
    // Without the constants object the name is only trimmed.
    TKConst *k = NVLKConst(nullptr);
    if (!k)
        return Den.trimmed();
    return FormatDen(Den, k->AsInteger("OpenApiCharType"), k->AsInteger("OpenApiRemSC") == 1,
                     k->AsInteger("OpenApiRemSRL") == 1);
}

// Compares whole names with the case ignored on both sides. An unknown county gives an empty text,
// not an error; the name goes in as a parameter, so quotes in it do no harm.
String GetSimbolJudetDupaNume(const String &Judet)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT SIMBAUTO FROM <OWNER>.NJUDET WHERE UPPER(DEN_JUDET) = :j");
    q.ParamByName("j").SetAsString(Judet.toUpper());
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

// Shows its own message for each failure and then answers null, so a caller only has to stop. On
// success the caller owns the table.
std::unique_ptr<TDataSet> CitesteInfoAnaf(const String &CodFiscal)
{
    String numere, litere;
    ExtractFromCIF(CodFiscal, numere, litere);
    // No letters at all is accepted too, because a Romanian code may be written without its RO.
    if (!litere.isEmpty() && litere != "RO")
    {
        Eroare("Poti aduce informatii doar pentru clienti din Romania");
        return nullptr;
    }
    if (numere.isEmpty())
    {
        Eroare("Codul fiscal trebuie sa aiba si o parte numerica");
        return nullptr;
    }
    std::unique_ptr<TDataSet> t(GetStructuraANAF());
    // The table carries both question and answer: one row goes in with the code and today's date,
    // and the check works on that same table, which is read again below.
    t->Append();
    bool ok = false;
    // A run of digits too long for 64 bits fails to convert and is asked as 0.
    const qlonglong cui = numere.toLongLong(&ok);
    t->FieldByName("CUI")->SetAsLargeInt(ok ? cui : 0);
    t->FieldByName("Data")->SetAsDateTime(Date());
    t->FieldByName("Stare")->SetAsInteger(0);
    t->Post();
    bool eroare = false;
    String mesaj;
    Check_is_Contribuabil(t.get(), eroare, mesaj);
    if (eroare)
    {
        Eroare(mesaj);
        return nullptr;
    }
    t->First();
    // A code that was not found does not come back as an error but as a text in the row, so it
    // needs this test of its own.
    if (t->FieldByName("Mesaj")->AsString().toUpper() == "CUI NEGASIT")
    {
        Eroare("Cod fiscal negasit");
        return nullptr;
    }
    return t;
}

// Empty unless there is exactly one record, since the text describes a single company.
String MesajAnaf(TDataSet *T)
{
    if (!T || T->RecordCount() != 1)
        return String();
    T->First();
    const String nl = "\r\n\r\n";
    return "Nume societate   " + T->FieldByName("denumire")->AsString() + nl + "Localitate       " +
           T->FieldByName("Localitate")->AsString() + nl + "Adresa           " + T->FieldByName("adresa")->AsString() +
           nl + "Registru comert  " + T->FieldByName("NrRegCom")->AsString();
}

// True only when the takeover was offered and answered with Yes. When it is not offered the data
// is just shown, and the false answer makes the caller stop by the same path as a No.
bool DialogPreluare(const String &Mesaj, bool Preluare)
{
    if (Preluare)
        return MultiLangMsgDlg(Mesaj + "\r\n\r\nPreiei informatiile ? ", "Sursa informatiilor : ANAF", mtInformation,
                               taLeftJustify, {mbYes, mbNo}, mbNo, 0) == mrYes;
    MultiLangMsgDlg(Mesaj, "Sursa informatiilor : ANAF", mtInformation, taLeftJustify, {mbOK}, mbOK, 0);
    return false;
}

// ---- the partner card's commands ----

String TFrmPart::FormatDen(const String &Den) { return ::FormatDen(Den); }

void TFrmPart::BgetCoordClick()
{
    TQlvDBMasterTable *p = P();
    TDataSet *a = DBPart ? DBPart->NAgenda : nullptr;
    if (!p || !InEditare(p))
    {
        // The notice appears at the button itself, so its corner is first turned into screen
        // coordinates.
        const TPoint o = BgetCoord->ClientToScreen(TPoint(0, 0));
        ShowTimeMessage(1, QlvDBDefNavigatorToolbar1 ? QlvDBDefNavigatorToolbar1->BtnEdit() : nullptr, o.X, o.Y, 140,
                        70, faceStopMark);
        return;
    }
    if (!a || !a->Active() || a->IsEmpty())
        return;
    const int64_t loc = a->FieldByName("CODLOCALIT")->AsLargeInt();
    // The form is given as owner, yet the map lives only for this click: the unique_ptr deletes it
    // on leaving.
    std::unique_ptr<TGoogleMap> harta(new TGoogleMap(this));
    double lat = 0, lng = 0;
    bool depasire = false;
    String eroare;
    if (harta->GetPositionByAddress(a->FieldByName("STRADA")->AsString(), a->FieldByName("NR1")->AsString(),
                                    a->FieldByName("BLOC")->AsString(), bLoc ? bLoc->Text() : String(),
                                    GetSimbolJudet(loc), GetSimbolTara(loc), lat, lng, depasire, eroare))
    {
        TryToEdit(a);
        // Keeps at most seven decimals and drops trailing zeros. A decimal comma is turned into a
        // point, so "44,4268" is stored as "44.4268" whatever the regional settings.
        a->FieldByName("LATITUDINE")->SetAsString(FormatFloat("0.#######", lat).replace(',', '.'));
        a->FieldByName("LONGITUDINE")->SetAsString(FormatFloat("0.#######", lng).replace(',', '.'));
        a->Post();
    }
    else if (!Qlv_Testare)
        qlvdata::ShowMessage(eroare, "Atentie", qlvdata::TMsgDlgKind::Warning);
}

void TFrmPart::BGetInfoAnafClick()
{
    TDataSet *cf = DSPartCodFisc ? DSPartCodFisc->DataSet() : nullptr;
    String cod;
    if (!CodFiscalCurent(cf, cod))
        return;
    std::unique_ptr<TDataSet> t = CitesteInfoAnaf(cod);
    if (!t)
        return;
    const String mesaj = MesajAnaf(t.get());
    // The takeover is offered only while the partner is being edited and the code shown is the
    // main one; otherwise the answer is for reading only.
    if (!DialogPreluare(mesaj, InEditare(P()) && EstePrincipal(cf)))
        return;
    // Cannot be null here: a Yes is possible only if InEditare(P()) held, which also means that
    // DBPart exists.
    TDataSet *p = P();
    TryToEdit(p);
    p->FieldByName("DEN_PART")->SetAsString(FormatDen(t->FieldByName("denumire")->AsString()));
    p->FieldByName("SPLITTVA")->SetAsInteger(t->FieldByName("SplitTVA")->AsInteger());
    p->FieldByName("REGCOM")->SetAsString(t->FieldByName("NrRegCom")->AsString());
    const String text = cf->FieldByName("CODFISCAL")->AsString();
    const int contribuabil = int(t->FieldByName("Contribuabil")->AsInteger());
    // The prefix follows the VAT status: for 1 "12345" becomes "RO12345", for 0 "RO12345" becomes
    // "12345", and any other value changes nothing. The code's record is posted at once, while the
    // partner stays in editing.
    if (contribuabil == 1 && !text.contains("RO"))
    {
        TryToEdit(cf);
        cf->FieldByName("CODFISCAL")->SetAsString("RO" + text);
        cf->Post();
    }
    else if (contribuabil == 0 && text.contains("RO"))
    {
        String fara = text;
        Delete(fara, AnsiPosText("RO", fara), 2);
        TryToEdit(cf);
        cf->FieldByName("CODFISCAL")->SetAsString(fara);
        cf->Post();
    }
    TDataSet *a = DBPart->NAgenda;
    // With several addresses nothing tells which one the answer belongs to, so the data goes in
    // only when there is exactly one.
    if (!a || a->RecordCount() != 1)
        return;
    a->First();
    TryToEdit(a);
    a->FieldByName("STRADA")->SetAsString(t->FieldByName("Strada")->AsString());
    a->FieldByName("JUDET")->SetAsString(t->FieldByName("Judet")->AsString());
    a->FieldByName("NR2")->SetAsString(t->FieldByName("Numar2")->AsString());
    a->FieldByName("ETAJ")->SetAsString(t->FieldByName("Etaj")->AsString());
    a->FieldByName("APART")->SetAsString(t->FieldByName("Apart")->AsString());
    a->FieldByName("BLOC")->SetAsString(t->FieldByName("Bloc")->AsString());
    a->FieldByName("SCARA")->SetAsString(t->FieldByName("Scara")->AsString());
    // A street number of 0 means that none came back as a number, and the one already on the card
    // is kept.
    if (t->FieldByName("Numar1")->AsInteger() != 0)
        a->FieldByName("NR1")->SetAsString(t->FieldByName("Numar1")->AsString());
    // The register gives names while the card stores a locality's code, so the county name is
    // first turned into its symbol and both go into the search. Without a locality the old code
    // stays.
    const String localitate = t->FieldByName("Localitate")->AsString();
    if (!localitate.isEmpty())
        a->FieldByName("CODLOCALIT")
            ->SetAsLargeInt(GetCodLocalit(localitate, GetSimbolJudetDupaNume(t->FieldByName("Judet")->AsString()),
                                          String(), "Romania"));
}

void TFrmPart::BChkVIESClick()
{
    if (DBPart)
        DBPart->ValidareUE();
}

void TFrmPart::bInfoRTVAIClick()
{
    TDataSet *cf = DSPartCodFisc ? DSPartCodFisc->DataSet() : nullptr;
    String cod;
    if (CodFiscalCurent(cf, cod))
        DoShowInfoRTVAI(cod, 0);
}

// Leaves the answer in FInfoOpenApi for the click that called it. True needs both a status of 200
// and a body that parses as XML; in the other cases the map is left empty, so no data of an
// earlier partner can remain.
bool TFrmPart::GetInfoOpenAPI(const String &Cod)
{
    FInfoOpenApi.clear();
    platform::HttpClient http;
    http.Accept = "text/xml; charset=utf-8";
    http.AcceptCharset = "utf-8";
    http.ContentEncoding = "utf-8";
    http.ContentType = "text/xml; charset=utf-8";
    http.SetHeader("Accept-Encoding", "utf-8");
    // the code is one path segment: a "/", "?" or ".." typed in it must not change the request
    const String url = OpenApiServiceUrl + "/api/companies/" + platform::PercentEncoded(Cod) + ".xml";
    // Declared outside the try, so that the status test below also runs after a failed request.
    platform::HttpResponse r;
    try
    {
        r = http.Get(url);
    }
    catch (const platform::EHttpError &)
    {
        // only the answer's status decides
    }
    const int st = r.StatusCode;
    if (st != 200)
    {
        String m;
        // Three kinds of failure: the company is unknown, the service did not answer in time or
        // through its gateway, and the rest, which show their number, such as "Eroare 500".
        if (st == 404)
            m = "Partenerul nu a fost gasit in baza de date " + OpenApiServiceName + "!";
        else if (st == 408 || st == 502 || st == 503 || st == 504 || st == 524 || st == 598 || st == 599)
            m = "Nu am reusit sa ma conectez la baza de date " + OpenApiServiceName + "!";
        else
            m = "Eroare " + QString::number(st) + " la conectarea la baza de date " + OpenApiServiceName + "!";
        MultiLangMsgDlg(m, "Atentie", mtWarning, taLeftJustify, {mbOK}, mbOK, 0);
        return false;
    }
    try
    {
        platform::XmlDocument doc;
        doc.LoadFromText(r.Body);
        const platform::XmlNode root = doc.DocumentElement();
        // Every name gets an entry, empty when the node is absent, so the dialog and the fields
        // can read them without testing.
        for (const char *n : {"name", "cif", "updated-at", "registration-id", "address", "city", "state", "zip",
                              "phone", "fax", "vat"})
        {
            const platform::XmlNode c = root.FindChild(QLatin1String(n));
            FInfoOpenApi[n] = c ? c.Text() : String();
        }
        // The name is formatted already here, so the dialog shows exactly what will be written on
        // the card.
        FInfoOpenApi["name"] = FormatDen(FInfoOpenApi["name"]);
    }
    catch (const std::exception &)
    {
        FInfoOpenApi.clear();
        return false;
    }
    return true;
}

void TFrmPart::BCIFOpenAPIClick()
{
    TDataSet *cf = DSPartCodFisc ? DSPartCodFisc->DataSet() : nullptr;
    String cod = cf && cf->Active() && !cf->IsEmpty() ? cf->FieldByName("CODFISCAL")->AsString() : String();
    // The service is asked without the prefix: "RO12345" is cut from its third character to
    // "12345". The emptiness test comes after the cut, so a bare "RO" is refused too.
    if (cod.startsWith("RO"))
        cod = Copy(cod, 3);
    if (cod.isEmpty())
    {
        Eroare("Introdu CIF!");
        return;
    }
    if (!GetInfoOpenAPI(cod))
        return;
    auto v = [this](const char *n) { return FInfoOpenApi[n]; };
    bool vatOk = false;
    // Text that is not a number gives 0, shown as not paying VAT, while vatOk keeps it from
    // counting as a real status below.
    const int vat = v("vat").toInt(&vatOk);
    String msg = Format("Informatiile au fost introduse la data %s.##", {v("updated-at")}) +
                 Format("Nume: %s#", {v("name")}) + Format("CIF: %s#", {v("cif")}) +
                 Format("Registru comert: %s#", {v("registration-id")}) + Format("Adresa: %s#", {v("address")}) +
                 Format("Localitate: %s#", {v("city")}) + Format("Judet: %s#", {v("state")}) +
                 Format("Cod postal: %s#", {v("zip")}) + Format("Telefon: %s#", {v("phone")}) +
                 Format("Fax: %s#", {v("fax")}) + (vat == 1 ? "Platitor TVA: Da#" : "Platitor TVA: Nu#") +
                 "##Preiau automat aceste date?#";
    if (MultiLangMsgDlg(msg, "Sursa informatiilor: " + OpenApiServiceUrl, mtInformation, taLeftJustify,
                        {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    // The question comes first here, so a Yes outside editing, or on a code that is not the main
    // one, writes nothing. Passing this test also makes P() and DBPart usable below.
    if (!InEditare(P()) || !EstePrincipal(cf))
        return;
    TDataSet *p = P();
    TryToEdit(p);
    p->FieldByName("DEN_PART")->SetAsString(v("name"));
    p->FieldByName("REGCOM")->SetAsString(v("registration-id"));
    // a "vat" that is no number takes over no VAT status
    if (vatOk && vat == 1 && !cf->FieldByName("CODFISCAL")->AsString().contains("RO"))
    {
        TryToEdit(cf);
        cf->FieldByName("CODFISCAL")->SetAsString("RO" + cod);
    }
    TDataSet *a = DBPart->NAgenda;
    if (!a || a->RecordCount() != 1)
        return;
    a->First();
    TryToEdit(a);
    // The address comes as one text, so all of it goes into the street field; number, block and
    // staircase are not touched.
    a->FieldByName("STRADA")->SetAsString(v("address"));
    a->FieldByName("CODPOSTAL")->SetAsString(v("zip"));
    a->FieldByName("TELEFON")->SetAsString(v("phone"));
    a->FieldByName("FAX")->SetAsString(v("fax"));
    a->FieldByName("CODLOCALIT")->SetAsLargeInt(GetCodLocalit(v("city"), v("state"), String(), "Romania"));
}

// Needs BAnaf, PPart and Tab3 to exist already, so it runs after the card has built them. The
// controls made here belong to the form, which is why their handlers may hold its address.
void TFrmPart::CreeazaComenziExterne()
{
    BGetInfoAnaf = BAnaf;
    BAnaf->OnClick = [this](TObject *) { BGetInfoAnafClick(); };
    BChkVIES = partcard::Buton(this, PPart, "BChkVIES", "VIES", 342, 100, 60);
    BChkVIES->OnClick = [this](TObject *) { BChkVIESClick(); };
    bInfoRTVAI = partcard::Buton(this, PPart, "bInfoRTVAI", "RTVAI", 342, 126, 60);
    bInfoRTVAI->OnClick = [this](TObject *) { bInfoRTVAIClick(); };
    BCIFOpenAPI = partcard::Buton(this, PPart, "BCIFOpenAPI", "Preluare info\n" + OpenApiServiceName, 406, 74, 70, 40);
    // Made hidden but fully wired, so showing it is all that is needed to offer the command.
    BCIFOpenAPI->SetVisible(false);
    BCIFOpenAPI->OnClick = [this](TObject *) { BCIFOpenAPIClick(); };
    BgetCoord = partcard::Buton(this, Tab3, "BgetCoord", "Coordonate", 270, 330, 90);
    BgetCoord->SetHint("Adu coordonate de pe Google Map");
    BgetCoord->OnClick = [this](TObject *) { BgetCoordClick(); };
    auto *meniu = new TPopupMenu(this);
    meniu->SetName("PMPart");
    ExportcatresistemulTRACE21 = new TMenuItem(meniu);
    ExportcatresistemulTRACE21->SetName("ExportcatresistemulTRACE21");
    ExportcatresistemulTRACE21->SetCaption("Export date catre sistemul TRACE2 ");
    ExportcatresistemulTRACE21->OnClick = [this](TObject *) { ExportcatresistemulTRACE21Click(); };
    meniu->Items()->Add(ExportcatresistemulTRACE21);
    // The command is brought up to date each time the menu opens, because the partner may have
    // changed since; the call at the end sets its state for the start.
    meniu->OnPopup = [this](TObject *) { ActualizeazaComandaTrace2(); };
    SetPopupMenu(meniu);
    ActualizeazaComandaTrace2();
}
