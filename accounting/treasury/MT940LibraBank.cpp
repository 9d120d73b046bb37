// The bank's open interface as a statement reader: the transactions of the document's account on its day.
#include "accounting/treasury/MT940.h"

#include "accounting/statements/LibraBankIntf.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"

#include "framework/data/QlvDBTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Digest.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/JsonTree.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
const char CR = '\r';

void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

String Constanta(const char *Simbol)
{
    return KConst ? KConst->AsString(Simbol) : String();
}

// The constants editor keeps a hidden text as the Base64 of what was typed; the bank wants the text itself.
bool Secret(const char *Simbol, String &Text)
{
    // The constant is trimmed before decoding, so blanks around the stored text do no harm. A text
    // that cannot be decoded ends in a message asking for it to be entered again, and Text keeps
    // the value it had.
    try
    {
        Text = platform::Base64Decode(Trim(Constanta(Simbol)));
        return true;
    }
    catch (const EConvertError &)
    {
        Eroare(String("``Constanta \"") + Simbol + "\" nu a fost introdusa din fereastra de constante: introdu-o din nou");
        return false;
    }
}
} // namespace

void TAPI_LibraBank::DoImportDate()
{
    // Without loaded constants, or with a value other than 2, the test environment is chosen. The
    // same flag picks the password and the user name, so the two cannot come from different
    // environments.
    const bool productie = KConst && KConst->AsInteger("TipMediuLibra") == 2;
    String parola;
    if (!Secret(productie ? "ParolaLibraProductie" : "ParolaLibraTestare", parola))
        return;
    TLibraBank client(productie, Constanta(productie ? "UserLibraProductie" : "UserLibraTestare"), parola);
    if (!client.LogatLaServer)
    {
        Eroare(String("``Eroare la logarea la serverul API LibraBank") + CR + CR + client.MesajEroare());
        return;
    }
    // With no open treasury document there is neither account nor day to ask for, so the import
    // ends without a message.
    TDataSet *h = TrezorDB ? TrezorDB->TrezorTable : nullptr;
    if (!h || !h->Active())
        return;
    const TDateTime data = h->Fields(fTREZOR_DataDoc)->AsDateTime();
    // The period runs from the document's day to the day after: a document of 31.03.2024 asks for
    // 2024-03-31 to 2024-04-01.
    if (!client.Tranzactii(h->Fields(fTREZOR_NrCont)->AsString(), FormatDateTime("yyyy-mm-dd", data),
                           FormatDateTime("yyyy-mm-dd", IncDay(data, 1))))
    {
        Eroare(String("``Eroare la citirea tranzactiilor ") + CR + CR + client.MesajEroare());
        return;
    }
    platform::JsonValue v;
    if (!platform::ParseJson(client.ResponseText.toStdString(), v))
        return;
    // An answer that is not JSON ends the import quietly, while valid JSON of another shape, such
    // as an array, raises an exception carrying the whole answer.
    if (!v.IsObject())
        throw Exception("Raspunsul tranzactiilor nu este un obiect JSON: " + client.ResponseText);
    if (!v.HasMember("transactions"))
        return;
    // a list without its booked part holds no transactions
    const platform::JsonValue &booked = v.Member("transactions").Member("booked");
    if (booked.Elements().empty())
    {
        Eroare(String("``Nu exista tranzactii in data selectata") + CR + CR);
        return;
    }
    PreiaTranzactii(booked.Elements());
}

void TAPI_LibraBank::PreiaTranzactii(const std::vector<platform::JsonValue> &Booked)
{
    for (const platform::JsonValue &e : Booked)
    {
        // nothing of the transaction before carries over
        FValoare = "0";
        FComision = "0";
        FObservatii.clear();
        ContPartener.clear();
        CUI_CNP.clear();
        FNrDoc.clear();
        FDebitCredit.clear();
        FDataTranzactie = TDateTime();
        FObiectTranz = 0;
        String tip, nume;
        // A transfer fee is recognised by this exact text. It fills FComision instead of FValoare
        // and is kept for later instead of being handed over.
        const bool speze = e.Member("remittanceInformationUnstructured").Text() == "Speze transfer";
        FRefTranzactie = e.Member("transactionId").Text();
        if (e.Member("transactionAmount").IsObject())
        {
            const platform::JsonValue &a = e.Member("transactionAmount").Member("amount");
            // The bank writes a decimal point and the record carries a comma, so "-12.50" becomes
            // "-12,50". A null amount counts as "0".
            const String suma = StringReplace(a.IsNull() ? String("0") : a.Text(), ".", ",", {rfReplaceAll});
            (speze ? FComision : FValoare) = suma;
            // The sign alone decides the side: "-12,50" is a debit and "12,50" a credit. The sign
            // stays in the stored text.
            FDebitCredit = LeftStr(suma, 1) == "-" ? "D" : "C";
            if (speze)
            {
                // The fee is stored without its sign under its transaction id, so "-2,50" is kept
                // as 2.5. A text that does not convert adds no pair.
                double val = 0;
                if (TryStrToFloat(suma, val, FormatSettings()))
                    FComisioane.emplace_back(FRefTranzactie, std::fabs(val));
            }
        }
        // On a payment the other party is the creditor, on a receipt the debtor. Without an amount
        // object FDebitCredit is still empty here, so the debtor side is read.
        const bool plata = FDebitCredit == "D";
        const platform::JsonValue &cont = e.Member(plata ? "creditorAccount" : "debtorAccount");
        nume = e.Member(plata ? "creditorName" : "debtorName").Text();
        if (cont.IsObject())
        {
            ContPartener = cont.Member("iban").Text();
            CUI_CNP = cont.Member("fiscalCode").Text();
        }
        // Only a ten-character date is rearranged, "2024-03-15" into "15.03.2024". With another
        // length or a failed conversion the date stays at the zero value set above.
        const String rezervare = e.Member("bookingDate").Text();
        if (rezervare.length() == 10)
        {
            TDateTime d;
            const String text = Copy(rezervare, 9, 2) + "." + Copy(rezervare, 6, 2) + "." + Copy(rezervare, 1, 4);
            if (TryStrToDate(text, d, FormatSettings()))
                FDataTranzactie = d;
        }
        if (e.Member("transactionType").IsObject())
        {
            FNrDoc = e.Member("transactionType").Member("id").Text();
            tip = e.Member("transactionType").Member("name").Text();
        }
        FObservatii = tip + " " + nume;
        // Fees stop here: they produce no line of their own and live on only in FComisioane.
        if (speze)
            continue;
        TDataSet *l = TrezorDB ? TrezorDB->Trezor1 : nullptr;
        // The count is taken before the handover, because the owner may add no line for this
        // transaction. Only growth from, say, 4 to 5 lines shows that the current line of Trezor1
        // is the one just booked.
        const int inainte = l && l->Active() ? l->RecordCount() : 0;
        Preda();
        // the pair names the line of this transaction only, never one added before it
        if (!FRefTranzactie.isEmpty() && l && l->Active() && l->RecordCount() > inainte)
            FRefTrezor1.emplace_back(FRefTranzactie, l->Fields(fTREZOR1_CodTrezor1)->AsInteger());
    }
}
