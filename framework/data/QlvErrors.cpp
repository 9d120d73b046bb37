/*
 * Turns an exception that reached the application into one message box. The installed hook passes
 * it to the handler object, which strips the driver's tags, rebuilds an Oracle error into a text
 * with its code, then translates a few database conflicts into Romanian and shows the result. The
 * second step reads the text made by the first, so the "Oracle Error:" prefix is a contract
 * between the two. The exception pointer is held in the object just for the length of that work.
 */
#include "framework/data/QlvErrors.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/Errors.h"
#include "platform/rtl/Hooks.h"

TQlvGlobalException *geHandler = nullptr;
bool FromTryPostDoc = false;

namespace
{
const QChar CR(13);
const String sReferinte = "Exista referinte in baza de date la aceasta inregistrare !";

String RemoveFirst(const String &S, const String &Sub)
{
    String r = S;
    const int p = Pos(Sub, r);
    if (p > 0)
        Delete(r, p, Length(Sub));
    return r;
}
} // namespace

String TQlvGlobalException::Check4ORAException()
{
    // This fallback keeps the driver's tags: a message that is not an ORA- error is passed on as
    // raised, while the exception object itself gets the cleaned text.
    String result = FExcept->Message();

    String cleaned = RemoveFirst(FExcept->Message(), "[FireDAC]");
    cleaned = RemoveFirst(cleaned, "[Phys]");
    cleaned = RemoveFirst(cleaned, "[Ora] ");
    FExcept->SetMessage(cleaned);

    if (StartsText("ORA-", cleaned))
    {
        const String rest = Copy(cleaned, 5);
        int code = -1;
        String detail = rest;
        const int colon = Pos(":", rest);
        if (colon > 0)
        {
            // For "ORA-02292: integrity constraint ..." the part before the colon gives 2292.
            // Without a colon, or with a part that is no number, the code stays -1.
            code = StrToIntDef(Trim(Copy(rest, 1, colon - 1)), -1);
            detail = Copy(rest, colon + 1);
        }
        result = "Oracle Error: " + IntToStr(code) + " - " + detail;
        if (code == 54)
        {
            result = FromTryPostDoc ? String("Aceasta salvare incearca sa actualizeze unele documente care acum sunt "
                                             "blocate pentru editare")
                                    : String("Aceasta inregistrare este blocata si nu poate fi editata ");
        }
        else if (code == 20999)
        {
            // The server writes its text for the user between two bars, with a blank after the first one.
            String m = cleaned;
            // "ORA-20999: | Text|more" is cut down to "Text"; when the second bar is missing,
            // everything after the first one is kept.
            const int p = Pos("|", m);
            if (p > 0)
            {
                Delete(m, 1, p);
                if (CharAt(m, 1) == QChar(' '))
                    Delete(m, 1, 1);
                const int q = Pos("|", m);
                if (q > 0)
                    Delete(m, q, Length(m));
                result = m;
            }
            else
                result = Trim(detail);
        }
    }
    return result;
}

String TQlvGlobalException::TraducereMesajEroare(const String &Mesaj)
{
    String result = Mesaj;
    if (Quelvar_POSTGRES)
    {
        // The server's severity travels beside the message text, not in it.
        const auto *dbe = dynamic_cast<const EDBEngineError *>(FExcept);
        const bool isError = Pos("ERROR", UpperCase(Mesaj)) > 0 || (dbe && SameText(dbe->Severity, "ERROR"));
        if (isError && Pos("update or delete", LowerCase(Mesaj)) > 0)
        {
            result = sReferinte;
            // For a constraint written as "fk_doc" on table "x" the added line is (FK_DOC). The
            // end is looked for at the quote before the table name, then at the next quote, then
            // at the end of the text.
            const int p = Pos("\"fk_", Mesaj);
            if (p > 0)
            {
                const int start = p + 1;
                int end = PosEx("\" on table", Mesaj, start);
                if (end == 0)
                    end = PosEx("\"", Mesaj, start);
                if (end == 0)
                    end = Length(Mesaj) + 1;
                result += CR + String("(") + UpperCase(Copy(Mesaj, start, end - start)) + ")";
            }
        }
        return result;
    }
    if (!StartsText("ORACLE ERROR:", Mesaj))
        return result;
    int code = 0;
    // The prefix "ORACLE ERROR:" has 13 characters, so the rest starts at 14. The text put in for
    // code 54 has no such prefix and was already returned above.
    const String rest = Copy(Mesaj, 14);
    const int dash = Pos("-", rest);
    if (dash > 0)
        code = StrToIntDef(Trim(Copy(rest, 1, dash - 1)), 0);
    if (code == 2292)
    {
        result = sReferinte;
        const int open = Pos("(", Mesaj);
        const int close = Pos(")", Mesaj);
        if (open > 0 && close > open)
            result += CR + Copy(Mesaj, open, close - open + 1);
    }
    else if (code == 60)
        result = "A aparut un conflict cu o alta tranzactie la salvarea documentului." + String(CR) + "Incearca din nou";
    return result;
}

void TQlvGlobalException::OnException(TObject *Sender, Exception &E)
{
    // An EAbort is a silent cancel: it shows nothing and leaves FromTryPostDoc as it was.
    if (dynamic_cast<EAbort *>(&E))
        return;
    FExcept = &E;
    FMessage = String();
    FMessage = Check4ORAException();
    // Whatever save was running has ended with this error; a later lock conflict must not read as a failed save.
    FromTryPostDoc = false;
    FMessage.replace(QChar(10), QChar(13));
    const String text = TraducereMesajEroare(FMessage);
    FExcept = nullptr;
    qlvdata::ShowMessage(text, MLCtrl32 ? MLCtrl32->mlEroare->Text() : String("Eroare"), qlvdata::TMsgDlgKind::Error);
}

namespace
{
struct TQlvErrorsUnit
{
    TQlvErrorsUnit()
    {
        geHandler = new TQlvGlobalException();
    }
    ~TQlvErrorsUnit()
    {
        // The hook goes first, so that the application no longer calls a handler that is about to
        // be deleted.
        platform::SetApplicationExceptionHandler(nullptr);
        delete geHandler;
        geHandler = nullptr;
    }
};
TQlvErrorsUnit errorsUnit;
} // namespace

void InstallQlvErrorsHooks()
{
    platform::SetApplicationExceptionHandler([](TObject *Sender, Exception &E) {
        if (geHandler)
            geHandler->OnException(Sender, E);
    });
}
