// The sales window's e-invoice commands: generating the document's XML into its folder with the status row
// recorded first, and the status command that runs the declarations program and takes its result back.
#include "documents/outputs/IesiriFrm.h"

#include "documents/QlvDBDocObj.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/DialogM.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "integrations/DeclConst.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace
{
// A null data set or a field that is not in it gives an empty text, so the e-invoice columns may
// be absent from the header query without an exception.
String Camp(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f ? f->AsString() : String();
}

// A missing field, a null value and a null data set all give 0, so the caller cannot tell them
// from a stored 0.
int64_t CampInt(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// v to the cent, halves away from zero
double CuDouaZecimale(double v)
{
    // 0.125 becomes 12.5, is rounded to 13 and gives 0.13; -0.125 gives -0.13 in the same way.
    return std::round(v * 100.0) / 100.0;
}

// The certificate serial of "token + serial": what follows the first "/" (the serial alone when there is no "/"),
// so that the access token never reaches the stored status row.
String SerieCertificat(const String &TokenSiSerie, const String &Serie)
{
    // For "abc/123" the slash is at position 4, so the copy starts at 5 and gives "123". The
    // length asked for is more than what remains, and Copy stops at the end of the text.
    const int p = Pos("/", TokenSiSerie);
    return p > 0 ? Copy(TokenSiSerie, p + 1, TokenSiSerie.size()) : Serie;
}

// Tells whether the wizard is driving the window. Callers use it to hold back most message boxes,
// which would halt an unattended run.
bool WizRuleaza(TIesiriDB *m)
{
    return m && m->XMLAccelerator && m->XMLAccelerator->WizRunning;
}

// Runs the declarations program on a pool thread and hands the result body to the main thread.
class TStatusEFTask : public TThread
{
public:
    // The thread is created suspended, so all its fields are filled before Start lets Execute read
    // them.
    TStatusEFTask(TFrmIesiri *F, String Program, std::vector<String> Args, String Dosar)
        : TThread(true), f(F), program(std::move(Program)), args(std::move(Args)), dosar(std::move(Dosar))
    {
    }
    // Waits for the thread before the fields are destroyed, since Execute still uses them; this
    // also covers leaving the caller's scope through an exception.
    ~TStatusEFTask() override { WaitFor(); }

protected:
    void Execute() override
    {
        // Blocks this thread, not the window, until the program has ended, so that the result is
        // looked for after it has been written.
        WinExecAndWaitOnThread(program, args, 1);
        // PreiaStatusEF touches the form, its data sets and the connection, so it runs on the main
        // thread; this thread waits until it returns.
        Synchronize([this] { f->PreiaStatusEF(dosar); });
    }

private:
    TFrmIesiri *f;
    String program;
    std::vector<String> args;
    String dosar;
};
} // namespace

// ---- folder and program ----

String TFrmIesiri::BazaEFactura() const
{
    // The closing delimiter lets callers append a file name directly, as BEFactClick does with
    // eFactura.ini.
    return IncludeTrailingPathDelimiter(ConstantaText("EFactDirector"));
}

// Joins prefix, series and number without separators: "A", "B" and 12 give "AB12". The result
// names the XML file and is also an argument to the declarations program, so both uses change
// together.
String TFrmIesiri::NumarEFactura() const
{
    TDataSet *h = Antet();
    return h->Fields(fIESIRI_Prefixdoc)->AsString() + h->Fields(fIESIRI_Seriadoc)->AsString() +
           h->Fields(fIESIRI_Nrdoc)->AsString();
}

// Worked out from the header at each call, so a changed number, month or year may lead to another
// folder than the one recorded at generation; SameDir tests for that.
String TFrmIesiri::DosarEFactura() const
{
    TDataSet *h = Antet();
    return DosarDeclaratie(BazaEFactura(), g_DenFirmaPresc(), CampInt(h, "An"), CampInt(h, "Luna"), NumarEFactura());
}

String TFrmIesiri::ProgramEFactura() const
{
    // Unless a program is set, the one beside the running executable is used.
    return ProgramDeclaratii.isEmpty() ? ExtractFilePath(ParamStr(0)) + "QLVDECL.EXE" : ProgramDeclaratii;
}

// The arguments are told apart by position, month before year, so their order must be kept.
std::vector<String> TFrmIesiri::ArgumenteEFactura() const
{
    TDataSet *h = Antet();
    // each argument as it stands: a space or a quote in a name or number stays inside its argument
    return {BazaEFactura(), IntToStr(CampInt(h, "Luna")), IntToStr(CampInt(h, "An")),
            "Quelvar_" + g_DenFirmaPresc(), "EF", NumarEFactura()};
}

// ---- state shown ----

void TFrmIesiri::InitEFact()
{
    // Copies the four stored status values into vEFact and then redraws. Columns that are absent
    // or null give empty texts and 0.
    TDataSet *h = Antet();
    vEFact.IDINCARCARE = Camp(h, "EF_IDINCARCARE");
    vEFact.IDDESCARCARE = Camp(h, "EF_IDDESCARCARE");
    vEFact.STATUS = Camp(h, "EF_STATUS");
    vEFact.TIPMEDIU = int32_t(CampInt(h, "EF_TIPMEDIU"));
    SetDesignEFact();
}

// Has to be called after each change of vEFact, because the panel and buttons are drawn from it.
void TFrmIesiri::SetDesignEFact()
{
    SetDesignEF_ET(PEFact, vEFact, BStatusEF, BEFact, EF_TipMediu);
}

// ---- generation ----

void TFrmIesiri::BEFactClick(TObject *)
{
    if (AccesDenied("EFACTURARE"))
        return;
    TIesiriDB *m = Modul();
    TDataSet *h = Antet();
    // Read once at the start; with the wizard running, the refusals below end the command without
    // a message.
    const bool wiz = WizRuleaza(m);
    if (h->Fields(fIESIRI_Operat)->AsLargeInt() == 0)
    {
        if (!wiz)
            Eroare("Factura neoperata !");
        return;
    }
    // All three parts must hold for the refusal: TIPMEDIU 2, an upload identifier and one of the
    // listed states. After a new generation the identifier is empty and the state is "XML", so a
    // repeated click goes through.
    if (vEFact.TIPMEDIU == 2 && !vEFact.IDINCARCARE.isEmpty() &&
        (vEFact.STATUS == "ok" || vEFact.STATUS == "downloaded" || vEFact.STATUS == "in prelucrare"))
    {
        if (!wiz)
            Eroare("Factura a fost incarcata si asteapta raspuns sau e deja validata OK!#Nu ai voie sa generezi XML "
                   "nou!");
        return;
    }
    const String cale = NumarEFactura(), dosar = DosarEFactura();
    try
    {
        // The folder is emptied by dropping and recreating it, so that an XML or error file from
        // an earlier run cannot be taken for this one's result.
        DropFolder(dosar);
        if (!ForceDirectories(dosar))
        {
            if (!wiz)
                Eroare("Eroare la creare director " + StringReplace(dosar, "\\\\", "\\", {rfReplaceAll}));
            return;
        }
    }
    catch (const Exception &)
    {
        // Unlike the refusal above, an exception here is shown even while the wizard runs.
        Eroare("Eroare la creare director " + StringReplace(dosar, "\\\\", "\\", {rfReplaceAll}));
        return;
    }
    // The full path stored here is the one SameDir later reads back from FILENAME.
    Create_StatusDecl(dosar + PathDelim + cale + ".XML");
    // the payment-instructions note setting of the base folder, read once per session
    if (KConst && KConst->SkipInstructiuniPlata == -1)
    {
        TStringList ini;
        int32_t v = 1;
        const String fisier = BazaEFactura() + "eFactura.ini";
        if (FileExists(fisier))
        {
            ini.LoadFromFile(fisier);
            bool inFDS = false;
            for (int i = 0; i < ini.Count(); ++i)
            {
                const String l = Trim(ini.Strings(i));
                // For "InstructionNote = 0" under [FDS] the equals sign is at 17; the 16
                // characters before it, trimmed and upper-cased, match the key, and v becomes 0. A
                // value that is not a number gives 1, and of repeated keys the last one counts.
                if (Copy(l, 1, 1) == "[")
                    inFDS = UpperCase(l) == "[FDS]";
                else if (inFDS && UpperCase(Trim(Copy(l, 1, Pos("=", l) - 1))) == "INSTRUCTIONNOTE")
                    v = int32_t(StrToIntDef(Trim(Copy(l, Pos("=", l) + 1, l.size())), 1));
            }
        }
        KConst->SkipInstructiuniPlata = v;
    }
    const double tva = CuDouaZecimale(h->FindField("TVADoc") ? h->FindField("TVADoc")->AsFloat() : 0);
    // The rounded tax is subtracted from the document's total and the difference is rounded again,
    // which removes binary remainders: a total of 119.00 with a tax of 19.00 passes 100.00 and
    // 19.00 to the generator.
    const double val = CuDouaZecimale((h->FindField("ValDoc") ? h->FindField("ValDoc")->AsFloat() : 0) - tva);
    const String eroare = GenereazaXMLEFactura ? GenereazaXMLEFactura(dosar, cale, val, tva)
                                               : String("Generatorul eFactura nu este disponibil");
    if (!eroare.isEmpty())
    {
        if (!wiz)
            Eroare("Eroare la generare XML:#" + eroare);
    }
    else
        AfisareRezultat(dosar, cale);
    // Repeats in memory what Create_StatusDecl stored (no identifiers, state XML, the environment
    // constant), so the window agrees with the row without reading it again.
    vEFact.IDDESCARCARE = String();
    vEFact.IDINCARCARE = String();
    vEFact.STATUS = "XML";
    vEFact.TIPMEDIU = int32_t(Constanta("EFACT_TIPMEDIU"));
    SetDesignEFact();
}

// Works through TMP_STATUSDECL: GETEFACTURA first, then the changes, and POSTEFACTURA last. The
// UPDATE has no WHERE clause, so it relies on the table holding just this document's row.
void TFrmIesiri::Create_StatusDecl(const String &FName)
{
    TDataSet *h = Antet();
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    const String cod = IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt()), tip = IntToStr(TipDoc());
    c->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.GETEFACTURA(" + cod + "," + tip + "); END;");
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT COUNT(*) FROM TMP_STATUSDECL");
        q.Open();
        // The UPDATE below needs a row to act on, so an empty table receives one with the code -1.
        if (q.Fields(0)->AsLargeInt() == 0)
            c->ExecuteDirect("INSERT INTO TMP_STATUSDECL (CODSTATUSDECL, TIPDOC, CODDOC, AN, LUNA) VALUES (-1, " + tip +
                             ", " + cod + ", " + IntToStr(CampInt(h, "An")) + ", " + IntToStr(CampInt(h, "Luna")) +
                             ")");
    }
    // the fiscal code the upload is made for: the issuing subunit's in a holding
    String cif = SysCodFiscal();
    if (Qlv32_MainSQLConnection && KConst && KConst->K_Holding && KConst->K_Holding->AsInteger() == 1)
    {
        // The subunit's data is loaded first and its fiscal code read afterwards; an empty code
        // leaves the firm's own in place.
        Qlv32_MainSQLConnection->GetDateSubunitH(h->Fields(fIESIRI_Subunitatea)->AsLargeInt());
        if (!Qlv32_MainSQLConnection->VS.SysCodFiscalH.isEmpty())
            cif = Qlv32_MainSQLConnection->VS.SysCodFiscalH;
    }
    const String token = KConst ? KConst->getSPV_Token() : String();
    // The trace records whether a token is present and not its text.
    if (token.isEmpty())
        qlvdata::TraceMsg("TOKEN NULL", "...");
    else
        qlvdata::TraceMsg("TOKEN", "prezent");
    const String serie = ConstantaText("EFACT_SERIALNUMBER");
    TQlvDBSQLTable u(nullptr);
    u.SetConnection(c);
    u.SetSQLText("UPDATE TMP_STATUSDECL SET STARE = 'XML', USERNAME = :U, COMPNAME = :C, FILENAME = :F, TIPMEDIU = " +
                 IntToStr(Constanta("EFACT_TIPMEDIU")) +
                 ", IDDESCARCARE = NULL, IDINCARCARE = NULL, CIF = :CIF, SERIE_CERTIF = :S");
    u.ParamByName("U").SetAsString(g_sUser());
    u.ParamByName("C").SetAsString(ComputerName);
    u.ParamByName("F").SetAsString(FName);
    u.ParamByName("CIF").SetAsString(cif);
    // With a token of "abc/" and a serial of "123" the joined text is "abc/123" and "123" is
    // stored; with no token there is no slash and the serial is stored as it is.
    u.ParamByName("S").SetAsString(SerieCertificat(token + serie, serie));
    u.ExecSQL();
    c->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.POSTEFACTURA(); END;");
}

// Validates the XML and reports the outcome. Failures to validate are collected in eroare; the
// validator's findings are read from the .xml.err.txt file beside the XML.
void TFrmIesiri::AfisareRezultat(const String &Dosar, const String &Cale)
{
    TIesiriDB *m = Modul();
    const bool online = Constanta("eFact_DUK") == 1;
    const String marcaj = ExtractFilePath(ParamStr(0)) + "eFact_DUK.txt";
    // Keeps the marker file in step with the constant: absent for online validation, present
    // otherwise.
    if (online)
    {
        if (FileExists(marcaj))
            DeleteFile(marcaj);
    }
    else if (!FileExists(marcaj))
    {
        TStringList l;
        l.Add("Is DUK");
        l.SaveToFile(marcaj);
    }
    const String tip = online ? "Validare OnLine" : "DUK Integrator";
    const String stem = Dosar + PathDelim + Cale, erori = stem + ".xml.err.txt";
    String eroare;
    if (FileExists(stem + ".XML"))
    {
        // An old error file has to go before validation, or it would be read below as the new
        // result. If it cannot be deleted, validation is not started.
        if (FileExists(erori) && !DeleteFile(erori))
            eroare = "Nu pot sterge " + erori;
        else if (!ValideazaXMLEFactura)
            eroare = "Validatorul eFactura nu este disponibil";
        else
            ValideazaXMLEFactura(stem, online, eroare);
    }
    else
        eroare = "Nu gasesc " + stem + ".XML";
    String rezultat;
    if (!eroare.isEmpty())
        rezultat = "XML-ul nu a putut fi validat.#" + eroare;
    else if (FileExists(erori))
    {
        TStringList f;
        try
        {
            // The file is read as UTF-8 first; if that raises an exception, it is read again with
            // the default encoding.
            f.LoadFromFile(erori, TEncoding::UTF8());
        }
        catch (const Exception &)
        {
            f.LoadFromFile(erori);
        }
        const String text = f.Text();
        // Only the first two characters are compared, in lower case, so "OK" followed by further
        // text also counts as valid.
        if (LowerCase(Copy(text, 1, 2)) == "ok")
            rezultat = "ok";
        else
        {
            // Findings in the file stop the wizard and are shown even while it runs, unlike the
            // messages further down.
            if (WizRuleaza(m))
                m->XMLAccelerator->StopWizard = true;
            Eroare("Fisier cu erori:   " + erori + "#" + text);
        }
    }
    // The text is empty when the findings were already shown, or when there is neither an error
    // nor an error file; nothing more is displayed then.
    if (!rezultat.isEmpty() && rezultat != "ok")
    {
        if (!WizRuleaza(m))
            Eroare(rezultat);
    }
    else if (rezultat == "ok" && !WizRuleaza(m))
        Info(tip + ":#Validat cu succes!");
}

// ---- status ----

bool TFrmIesiri::SameDir(const String &Dir)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    c->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.GETEFACTURA(" + IntToStr(Antet()->Fields(fIESIRI_Codies)->AsLargeInt()) +
                     "," + IntToStr(TipDoc()) + "); END;");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT FILENAME FROM TMP_STATUSDECL");
    q.Open();
    // No status row means nothing was generated, and the answer is no without a message.
    if (q.Eof())
        return false;
    const String fisier = q.Fields(0)->AsString();
    // The recorded path must begin with the folder, whatever the letter case: for the folder
    // C:\EF\12, the file c:\ef\12\A12.XML passes and one under C:\OLD does not.
    if (Pos(UpperCase(Dir), UpperCase(fisier)) == 1)
        return true;
    Eroare("XML generat in alta locatie:#" + fisier + "#Nu poti vizualiza transmisia...");
    return false;
}

void TFrmIesiri::BStatusEFClick(TObject *)
{
    if (AccesDenied("EFACTURARE"))
        return;
    const String program = ProgramEFactura();
    const std::vector<String> args = ArgumenteEFactura();
    SaveFlagVersiune();
    const String dosar = DosarEFactura();
    ReloadToken(dosar, (KConst ? KConst->getSPV_Token() : String()) + ConstantaText("EFACT_SERIALNUMBER"));
    if (!SameDir(dosar))
        return;
    // Set to 0 before the thread starts; PreiaStatusEF makes it 1 on entry and 2 on leaving, which
    // is how the steps below learn whether the result has been taken.
    TaskStatusEF = 0;
    // The task lives on this method's stack and holds a plain pointer to the window, so the method
    // must not return before the thread has ended.
    TStatusEFTask task(this, program, args, dosar);
    task.Start();
    if (TaskStatusEF == 0)
        ShowMAnunt("Inchideti eFactura pentru a lucra in continuare...", "QlvDecl.exe");
    // the announcement closes when the result is taken; until then the task is waited for here
    task.WaitFor();
    BringToFront();
    // a failure of the result body is shown, not lost with the task
    if (std::exception_ptr e = task.FatalExceptionPtr())
        std::rethrow_exception(e);
}

void TFrmIesiri::PreiaStatusEF(const String &Dosar)
{
    TaskStatusEF = 1;
    // The destructor runs on every way out, including the early return and an exception, so the
    // announcement is closed and the state reaches 2 each time.
    struct Final
    {
        TFrmIesiri *F;
        ~Final()
        {
            HideMAnunt();
            F->TaskStatusEF = 2;
        }
    } final{this};
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    TDataSet *h = Antet();
    c->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.GETEFACTURA(" + IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt()) +
                     "," + IntToStr(TipDoc()) + "); END;");
    bool dinFisier = false;
    std::unique_ptr<TMemTable> status = LoadStatusTBL(Dosar, &dinFisier);
    // Without a status file the stored row and the values shown stay as they were.
    if (!dinFisier)
        return;
    // column by column into the session's row: the two tables share their column order
    String set;
    // Starts at 1, so column 0 is never overwritten. The text grows as "name = :P1, name = :P2",
    // and the number in each parameter is the column's index in both tables.
    for (int i = 1; i < StatusDeclColoaneCount; ++i)
        set += String(set.isEmpty() ? "" : ", ") + StatusDeclColoane[i] + " = :P" + IntToStr(i);
    TQlvDBSQLTable u(nullptr);
    u.SetConnection(c);
    u.SetSQLText("UPDATE TMP_STATUSDECL SET " + set);
    for (int i = 1; i < StatusDeclColoaneCount; ++i)
    {
        TField *f = status->Fields(i);
        TParam &p = u.ParamByName("P" + IntToStr(i));
        if (f->IsNull())
        {
            // A null has no value to take a type from, so the type is set before Clear. Integers
            // are declared as large integers, matching how filled ones are bound.
            p.SetDataType(f->DataType() == ftInteger ? ftLargeint : f->DataType() == ftDateTime ? ftDateTime : ftString);
            p.Clear();
        }
        else if (f->DataType() == ftInteger)
            p.SetAsLargeInt(f->AsLargeInt());
        else if (f->DataType() == ftDateTime)
            p.SetAsDateTime(f->AsDateTime());
        else if (String(StatusDeclColoane[i]) == "SERIE_CERTIF")
            // the status file carries the access token for the program; the stored row keeps the serial alone
            p.SetAsString(SerieCertificat(f->AsString(), ConstantaText("EFACT_SERIALNUMBER")));
        else
            p.SetAsString(f->AsString());
    }
    u.ExecSQL();
    c->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.POSTEFACTURA(); END;");
    // The window's values come from the loaded file, after the row has been posted, so an
    // exception in the database step leaves the old state on screen.
    vEFact.IDDESCARCARE = status->FieldByName("IDDESCARCARE")->AsString();
    vEFact.IDINCARCARE = status->FieldByName("IDINCARCARE")->AsString();
    vEFact.STATUS = status->FieldByName("STARE")->AsString();
    vEFact.TIPMEDIU = int32_t(status->FieldByName("TIPMEDIU")->AsLargeInt());
    SetDesignEFact();
    // The header is refreshed only in browse, so that changes still being typed are not
    // overwritten.
    if (auto *t = dynamic_cast<TQlvDBMasterTable *>(h); t && t->State() == dsBrowse)
        t->NetRefresh();
}
