// Statement import into the treasury window: the dialect of the document's bank, one statement of a file, the
// fees collected by the reader written onto their lines, and every transaction the reader hands over turned into
// a document line with the partner, employee, own account or fee account behind it.
#include "accounting/treasury/TrezorFrm.h"

#include "accounting/statements/InfoPachet940.h"
#include "accounting/treasury/MT940.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/NContDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// Stands between the heading and the name inside fTREZOR1_DenTranz, so that text reads as two
// rows: "Clienti :" and below it the partner.
const char CR = '\r';

// Callers treat a result of 0 as "no code set", for the bank account, the partner and the currency
// alike.
int64_t CodF(TDataSet *d, int f)
{
    return d->Fields(f)->AsLargeInt();
}

// Text that is not a whole number gives 0 rather than an error, so an on/off constant counts as on
// only when it reads 1 and anything unreadable leaves it off.
int64_t IntregText(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}

// Unreadable text also ends as 0 here; introduLinieTranzactie asks IsFloat first for the same
// reason.
double Numar(const String &s)
{
    double v = 0;
    return TryStrToFloat(s, v, FormatSettings()) ? v : 0;
}

// Does nothing when the set is neither being edited nor inserted into, so it can be called at any
// point, even twice in a row.
void PostDacaEditare(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// The family tests are type casts, so a reader derived from one of these classes counts as a
// member of the family too.
bool FamilieBRD(TMT940 *r)
{
    return dynamic_cast<TMT940_BRD *>(r) != nullptr;
}
bool FamilieGaranti(TMT940 *r)
{
    return dynamic_cast<TMT940_Garanti *>(r) != nullptr;
}
bool FamilieUnicredit(TMT940 *r)
{
    return dynamic_cast<TMT940_UNICREDIT *>(r) != nullptr;
}

// The code and name of the only row of the query; false when none or several rows answer.
bool Unic(TQlvDBSQLTable &q, int64_t &Cod, String &Den)
{
    // Cod and Den are written only on success. The query stays open on return, because
    // checkCUIPartener asks it afterwards whether any row answered.
    q.Open();
    if (q.IsEmpty() || q.RecordCount() > 1)
        return false;
    Cod = q.Fields(0)->AsLargeInt();
    Den = q.Fields(1)->AsString();
    return true;
}
} // namespace

int32_t TFrmTrezor::GetTipFormat()
{
    // The constant is used as the format number directly, except for 4, which means "find out from
    // the bank of the current document". That is why 4 is missing from the table below and from
    // CreeazaCititor.
    const int32_t format = int32_t(IntregText(Constanta("FormatMT940")));
    if (format != 4)
        return format;
    TTrezorDB *m = Modul();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
    q.SetSQLText("SELECT K.SIMBOL, K.CODBNR FROM <OWNER>.NBANKCONT B, <OWNER>.NBANK K WHERE K.CODBANK  = B.CODBANK "
                 "AND B.CODBANKCONT = " +
                 IntToStr(CodF(m->TrezorTable, fTREZOR_CodBanca)));
    q.Open();
    // When the account has no bank row both codes stay empty, and only the account text can still
    // match an entry of the table.
    const String simbol = q.IsEmpty() ? String() : UpperCase(q.Fields(0)->AsString());
    const String bnr = q.IsEmpty() ? String() : UpperCase(q.Fields(1)->AsString());
    const String cont = m->TrezorTable->Fields(fTREZOR_NrCont)->AsString();
    static const std::pair<const char *, int32_t> Banci[] = {
        {"ING", 1},  {"BRDE", 2},  {"UGBI", 3},  {"BACX", 5},  {"BUCU", 6},  {"BTRL", 7}, {"RNCB", 8},
        {"PIRB", 9}, {"FNNB", 10}, {"OTPV", 11}, {"RZBR", 12}, {"EXIM", 13}, {"CECE", 14}};
    // The first match wins, so the order of the table decides when several entries fit. A bank
    // symbol must equal the code, while the account text only has to contain it: with no earlier
    // match, an account containing RNCB gives 8.
    for (const auto &[cod, tip] : Banci)
    {
        const String c(cod);
        // the account text does not tell a Banca Transilvania account: its code occurs in other banks' IBANs
        if (simbol == c || bnr == c || (c != "BTRL" && Pos(c, cont) > 0))
            return tip;
    }
    // An unrecognised bank gets format 1, which CreeazaCititor answers with the plain TMT940
    // reader.
    return 1;
}

// The caller owns the returned reader. BTRLNou matters for format 7 only, and every number without
// a case of its own, such as 0 or 1, gets the base reader.
TMT940 *TFrmTrezor::CreeazaCititor(int32_t TipFormat, bool BTRLNou, const String &FileName, const String &DataExtras,
                                   const String &NrCont)
{
    switch (TipFormat)
    {
    case 2:
        return new TMT940_BRD(FileName, DataExtras, NrCont);
    case 3:
        return new TMT940_Garanti(FileName, DataExtras, NrCont);
    case 5:
        return new TMT940_UNICREDIT(FileName, DataExtras, NrCont);
    case 6:
        return new TMT940_AlphaBank(FileName, DataExtras, NrCont);
    case 7:
        if (BTRLNou)
            return new TMT940_Transilvania_Nou(FileName, DataExtras, NrCont);
        return new TMT940_Transilvania(FileName, DataExtras, NrCont);
    case 8:
        return new TMT940_BCR(FileName, DataExtras, NrCont);
    case 9:
        return new TMT940_PIREUS(FileName, DataExtras, NrCont);
    case 10:
        return new TMT940_CreditEurope(FileName, DataExtras, NrCont);
    case 11:
        return new TMT940_OTP(FileName, DataExtras, NrCont);
    case 12:
        return new TMT940_Raiffeisen(FileName, DataExtras, NrCont);
    case 13:
        return new TMT940_EXIM(FileName, DataExtras, NrCont);
    case 14:
        return new TMT940_CECBank(FileName, DataExtras, NrCont);
    default:
        return new TMT940(FileName, DataExtras, NrCont);
    }
}

// Works on the row where the cursor of FSintezaPachet stands, so the caller positions it first.
// The day and account of that row are copied into the reader before the checks and the import,
// which receive no arguments and have only the reader's fields to go by.
void TFrmTrezor::ImportaExtrasul()
{
    TMT940 *r = MT940;
    TMemTable *s = r->FSintezaPachet.get();
    r->FDataExtras = s->FieldByName("DataExtras")->AsString();
    r->FNumarCont = s->FieldByName("NumarCont")->AsString();
    // Both refusals only report and return, so when the caller walks several statements the next
    // one is still tried.
    if (!r->FLoaded)
    {
        Eroare(TextModul("Ml", "mlNuPotDeschideFisierulSelectat", "Nu pot deschide fisierul selectat !!"));
        return;
    }
    if (!r->ExistaTranzactiiPeNumarCont())
    {
        Eroare(TextModul("Ml", "mlExtrasulSelectatNuContineTranzactiiPentruZiuaSiContulDePeDocumentulCurent",
                         "Extrasul selectat nu contine tranzactii pentru ziua si contul de pe documentul curent"));
        return;
    }
    // The lines have to exist before the fees: AplicaComisioane looks up lines already posted and
    // writes onto them.
    r->DoImportDate();
    if (dynamic_cast<TMT940_Transilvania *>(r) && !r->FComisioane.empty())
        AplicaComisioane();
    TDateTime data;
    TDataSet *h = Modul()->TrezorTable;
    // The document date only moves forward. With a document of 3 May and statements of 5 and 4
    // May, the first sets 5 May and the second changes nothing. The header is left in edit state
    // and is not posted here.
    if (TryStrToDate(r->FDataExtras, data, FormatSettings()) && data > h->Fields(fTREZOR_DataDoc)->AsDateTime())
    {
        if (h->State() != dsEdit && h->State() != dsInsert)
            h->Edit();
        h->Fields(fTREZOR_DataDoc)->SetAsDateTime(data);
    }
}

// Joins two lists of the reader by transaction reference: FRefTrezor1 gives the line code for a
// reference, FComisioane the fee for it. The comparison ignores case, and the first fee found for
// a reference is used. The fee replaces what the line held; it is not added to it.
void TFrmTrezor::AplicaComisioane()
{
    TDataSet *l = Modul()->Trezor1;
    for (const auto &[ref, cod] : MT940->FRefTrezor1)
    {
        const auto *fee = static_cast<const std::pair<String, double> *>(nullptr);
        for (const auto &c : MT940->FComisioane)
            if (SameText(c.first, ref))
            {
                fee = &c;
                break;
            }
        // A reference without a fee leaves its line as it was, including any fee written when the
        // line was created.
        if (!fee)
            continue;
        // An edit still pending is posted before Locate moves the cursor to another line.
        PostDacaEditare(l);
        if (!l->Locate("CodTrezor1", Variant(static_cast<long long>(cod))))
            continue;
        l->Edit();
        l->Fields(fTREZOR1_Comision)->SetAsFloat(fee->second);
        l->Post();
    }
}

// Runs once for each transaction the reader reports; the data is read from the MT940 field, not
// from the argument. The helpers below all work on the current line of Trezor1 and on the reader's
// current transaction, so their order matters; the dispatch at the end picks which one starts.
void TFrmTrezor::OnImportLinieMT940(TObject *)
{
    TMT940 *r = MT940;
    if (!r)
        return;
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1, *h = m->TrezorTable;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    // The working month, not the date of the transaction, selects the bank account's bookkeeping
    // settings and the employee's record.
    const TAnLuna luna = fg_AnLuna_Lucru(conn);
    const bool brd = FamilieBRD(r), garanti = FamilieGaranti(r), unicredit = FamilieUnicredit(r);
    const int64_t codTrezor = CodF(h, fTREZOR_CodTrezor);

    // ---- direction filter ----
    if (r->TipImport != 0)
    {
        // TipImport 1 keeps debits, 2 keeps credits and 0 lets both through.
        const String dorit = r->TipImport == 1 ? "D" : "C";
        // For these two families a fee (-10) is judged by FLastDebitCredit instead of its own
        // direction. With TipImport 2, a fee marked D still passes when FLastDebitCredit is C.
        const String sens = (brd || unicredit) && r->ObiectTranz() == -10 ? r->FLastDebitCredit : r->DebitCredit();
        if (sens != dorit)
            return;
    }

    // Three families supply the document type, number and series themselves. A number that is
    // missing, not numeric or zero is stored as 1. For the other readers the type is OP and the
    // number follows from the count of lines.
    auto documentSiNumar = [&]()
    {
        if (brd || garanti || unicredit)
        {
            l->Fields(fTREZOR1_Doc)->SetAsString(r->FTipDoc);
            int64_t nr = 0;
            if (IsNumeric(r->FNrDoc))
                nr = IntregText(r->FNrDoc);
            l->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(nr == 0 ? 1 : nr);
            if (!r->FSerieDoc.isEmpty())
                l->Fields(fTREZOR1_SerieDoc)->SetAsString(r->FSerieDoc);
        }
        else
        {
            l->Fields(fTREZOR1_Doc)->SetAsString("OP");
            l->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(l->RecordCount() + 1);
        }
    };

    // Books an amount as a payment line of its own (direction 0, object 5) and writes an
    // obligation for the full amount straight onto a ledger account, so the line is settled at
    // once.
    auto insereazaLinieComision = [&]()
    {
        l->Append();
        l->Fields(fTREZOR1_CodTrezor)->SetAsLargeInt(codTrezor);
        l->Fields(fTREZOR1_DataDoc)->SetAsDateTime(r->DataTranzactie());
        l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(0);
        l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(5);
        // With IsLichidaretransilvania set, the amount is the transaction value without its sign,
        // -1200 becoming 1200; otherwise it is the reader's fee text as a number.
        l->Fields(fTREZOR1_ValDoc)
            ->SetAsFloat(r->IsLichidaretransilvania ? std::fabs(Numar(r->Valoare())) : Numar(r->Comision()));
        documentSiNumar();
        l->Fields(fTREZOR1_Obs)->SetAsString(r->Observatii());
        int64_t cont = 0;
        if (r->IsLichidaretransilvania)
            cont = IntregText(Constanta("ContIntermSalarii"));
        else
        {
            // versiune is filled in by the first call and needed by the second. If the bank
            // account has no settings for the working month, cont stays 0 and the symbol and name
            // stay empty.
            int64_t versiune = 0, tip = 0;
            if (BankContAreCaractContabInLuna(CodF(h, fTREZOR_CodBanca), luna.An, luna.Luna, versiune, tip, conn))
                cont = GetContFromICont(1000, 4, versiune);
        }
        const String simbol = cont != 0 ? GetSimbolCont(cont) : String();
        const String den = cont != 0 ? GetDenumireCont(cont) : String();
        l->Fields(fTREZOR1_DenTranz)->SetAsString(String("Datorii, taxe, impozite ") + CR + den);
        l->Post();
        ScrieInGeneral(tsDatoriiTaxeImpozite);
        // Read back from the posted line, so the obligation and its displayed value carry exactly
        // what the line stores.
        const double val = l->Fields(fTREZOR1_ValDoc)->AsFloat();
        ScrieInOblig(tsDatoriiTaxeImpozite, val, val, "Direct pe cont", 0, 0, int32_t(cont), simbol, 0, -1);
        // Completes the row on which OBLIGPIF stands after ScrieInOblig, so nothing may move that
        // cursor in between.
        TDataSet *o = m->OBLIGPIF;
        if (o->State() != dsEdit && o->State() != dsInsert)
            o->Edit();
        o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(val);
        o->Fields(fOBLIGPIF_TVA)->SetAsFloat(0);
        o->Post();
    };

    // A fee normally goes onto the current line. With no line yet, or when LastObiectTranz is -10,
    // a debit fee gets its own line instead, which keeps a second fee in a row from overwriting
    // the first. A credit fee in that situation writes nothing.
    auto aplicaComision = [&]()
    {
        PostDacaEditare(l);
        if (!l->IsEmpty() && r->LastObiectTranz != -10)
        {
            l->Edit();
            l->Fields(fTREZOR1_Comision)->SetAsFloat(Numar(r->Comision()));
            l->Post();
        }
        else if (r->DebitCredit() == "D")
            insereazaLinieComision();
    };

    // The partner behind the line: by fiscal code digits, else bank account, else name; only a single match.
    auto checkCUIPartener = [&]()
    {
        // A partner already on the line is kept; for payments, CheckInchiderePlatiMT103 has run
        // before this point.
        if (CodF(l, fTREZOR1_CodPart) != 0)
            return;
        if (r->CUI_CNP.isEmpty() && r->DEN_PARTENER.isEmpty() && r->ContPartener.isEmpty())
            return;
        // Reduces the reader's own field to digits, "RO1234567" becoming "1234567", to suit the
        // digits-only comparison in the query.
        r->CUI_CNP = ExtractNumeric(r->CUI_CNP);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        int64_t cod = 0;
        String den;
        bool gasit = false, raspuns = false;
        if (r->CUI_CNP.length() > 5 || !r->ContPartener.isEmpty())
        {
            // Digits in the fiscal code take precedence: the bank account is searched only when
            // CUI_CNP holds none.
            if (!r->CUI_CNP.isEmpty())
            {
                // the stored code without its country prefix and blanks equals the statement's digits
                q.SetSQLText("SELECT DISTINCT P.CODPART, P.DEN_PART FROM <OWNER>.NPART P, <OWNER>.NPARTCODFISC F "
                             "WHERE F.CODPART = P.CODPART AND REGEXP_REPLACE(COALESCE(F.CODFISCAL, ''), '[^0-9]', "
                             "'', 'g') = :cf");
                q.ParamByName("cf").SetAsString(r->CUI_CNP);
            }
            else
            {
                // Blanks are removed from the stored account but not from the statement's, so
                // ContPartener has to arrive without blanks to match.
                q.SetSQLText("SELECT DISTINCT P.CODPART, P.DEN_PART FROM <OWNER>.NPART P, <OWNER>.NPARTB B WHERE "
                             "B.CODPART = P.CODPART AND UPPER(REPLACE(B.CONTBANCA, ' ', '')) = :cont");
                q.ParamByName("cont").SetAsString(UpperCase(r->ContPartener));
            }
            gasit = Unic(q, cod, den);
            // several partners answering is no match either, and the name does not decide between them
            raspuns = !q.IsEmpty();
        }
        // The name is tried only when the first search found no row or was not made. If two
        // partners share a fiscal code, raspuns is true, the name is skipped and the line stays
        // without a partner.
        if (!raspuns && !r->DEN_PARTENER.isEmpty())
        {
            q.Close();
            q.SetSQLText("SELECT CODPART, DEN_PART FROM <OWNER>.NPART WHERE UPPER(DEN_PART) = :den");
            q.ParamByName("den").SetAsString(UpperCase(r->DEN_PARTENER));
            gasit = Unic(q, cod, den);
        }
        if (!gasit)
            return;
        // These writes need the line in edit or insert state, which the caller provides. The
        // shorter remark replaces the full one only when a partner was found.
        l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(cod);
        l->Fields(fTREZOR1_DenTranz)->SetAsString(l->Fields(fTREZOR1_DenTranz)->AsString() + CR + den);
        if (!r->FObsScurte.isEmpty())
            l->Fields(fTREZOR1_Obs)->SetAsString(r->FObsScurte);
    };

    // Unlike the partner search, several matches are accepted: the employee with the lowest
    // CODPERS is taken. The output arguments are untouched when the result is false.
    auto checkInfoPers = [&](int64_t &Cod, String &Nume, String &Prenume) -> bool
    {
        if (r->ContPartener.isEmpty())
            return false;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT CODPERS, NUME, PRENUME FROM <OWNER>.NPERS WHERE UPPER(IBAN) = :iban ORDER BY CODPERS");
        q.ParamByName("iban").SetAsString(UpperCase(r->ContPartener));
        q.Open();
        if (q.IsEmpty())
            return false;
        Cod = q.Fields(0)->AsLargeInt();
        Nume = q.Fields(1)->AsString();
        Prenume = q.Fields(2)->AsString();
        return true;
    };

    // Puts the interest account, its symbol and its name on the data module before asking for the
    // obligations of the current line. Without bookkeeping settings for the month, the line
    // remains but gets no obligations here.
    auto solveDobanda = [&]()
    {
        int64_t versiune = 0, tip = 0;
        if (!BankContAreCaractContabInLuna(CodF(h, fTREZOR_CodBanca), luna.An, luna.Luna, versiune, tip, conn))
            return;
        m->ContDobanda = GetContFromICont(1000, 3, versiune);
        if (versiune == 0)
            return;
        m->SimbolContDobanda = GetSimbolCont(m->ContDobanda);
        m->DenContDobanda = GetDenumireCont(m->ContDobanda);
        AduObligatiiPlataIncasare(CodF(l, fTREZOR1_CodPart), nullptr);
    };

    auto introduLinieTranzactie = [&]()
    {
        // A transaction the bank still marks as pending gets no line at all.
        if (Pos("TRANZACTIE IN ASTEPTARE", UpperCase(r->Observatii())) > 0)
            return;
        l->Append();
        l->Fields(fTREZOR1_CodTrezor)->SetAsLargeInt(codTrezor);
        l->Fields(fTREZOR1_DataDoc)->SetAsDateTime(r->DataTranzactie());
        // Anything other than D counts as a receipt.
        const int32_t tipTranz = r->DebitCredit() == "D" ? 0 : 1;
        l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(tipTranz);
        l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(r->ObiectTranz());
        const double comision = IsFloat(r->Comision()) ? Numar(r->Comision()) : 0;
        // The sign is dropped because fTREZOR1_TipTranz already holds the direction. For a
        // card-terminal total with value 980 and fee 20, the line stores 1000 as value and 20 as
        // fee.
        double val = IsFloat(r->Valoare()) ? std::fabs(Numar(r->Valoare())) : 0;
        // a card-terminal settlement is booked before its fees
        if (comision != 0 && Pos("TOTAL RECEIVED POS", UpperCase(r->Observatii())) > 0)
            val += comision;
        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(val);
        l->Fields(fTREZOR1_Comision)->SetAsFloat(comision);
        // The exchange rate is stored only when the document has a currency code and the reader's
        // rate is a number.
        if (CodF(h, fTREZOR_CodMoneda) != 0 && IsFloat(r->FCurs))
            l->Fields(fTREZOR1_Curs)->SetAsFloat(Numar(r->FCurs));
        documentSiNumar();
        l->Fields(fTREZOR1_Obs)->SetAsString(r->Observatii());
        switch (r->ObiectTranz())
        {
        case 0:
            l->Fields(fTREZOR1_DenTranz)
                ->SetAsString(tipTranz == 0 ? TextModul("Ml1", "mlFurnizori", "Furnizori :")
                                            : TextModul("Ml1", "mlClienti", "Clienti :"));
            if (tipTranz == 0)
            {
                // The payment is posted before the MT103 matching runs, then reopened because
                // checkCUIPartener writes to the line. A receipt skips this and is still in insert
                // state at that point.
                PostDacaEditare(l);
                CheckInchiderePlatiMT103();
                l->Edit();
            }
            checkCUIPartener();
            // Posted first, so that CheckInchidereBO works with a stored line that already carries
            // its partner.
            PostDacaEditare(l);
            CheckInchidereBO();
            break;
        case 2:
        {
            l->Fields(fTREZOR1_DenTranz)->SetAsString("Personal angajat :");
            int64_t cod = 0;
            String nume, prenume;
            // When no employee has this account, the line keeps only its heading and is posted
            // after the switch.
            if (checkInfoPers(cod, nume, prenume))
            {
                l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(cod);
                l->Fields(fTREZOR1_DenTranz)
                    ->SetAsString(l->Fields(fTREZOR1_DenTranz)->AsString() + CR + nume + " " + prenume);
                // The line is stored before the salary is settled against it, and DoPlataAngajat
                // runs only if the employee has a record for the working month.
                PostDacaEditare(l);
                TMemTable pers;
                if (GetRecordPersCaractLuna(cod, luna.An, luna.Luna, pers, conn))
                    DoPlataAngajat(&pers);
            }
            break;
        }
        case 3:
            l->Fields(fTREZOR1_DenTranz)->SetAsString(TextModul("Ml1", "mlViramenteInterne", "Viramente interne :"));
            if (r->CodCasa != 0)
            {
                // For a transfer between own accounts, fTREZOR1_CodPart holds the code of the
                // other account, not of a partner.
                l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(r->CodCasa);
                if (!r->SimbolCasa.isEmpty())
                    l->Fields(fTREZOR1_DenTranz)
                        ->SetAsString(l->Fields(fTREZOR1_DenTranz)->AsString() + CR + r->SimbolCasa);
                CheckInchidereVirament(r->CodCasa);
            }
            break;
        case 5:
            l->Fields(fTREZOR1_DenTranz)
                ->SetAsString(TextModul("Ml1", "mlDatoriiTaxeImpozite", "Datorii, taxe, impozite"));
            break;
        case 6:
            PostDacaEditare(l);
            solveDobanda();
            break;
        default:
            break;
        }
        // Covers the cases that leave the line open; where a case has already posted it, this does
        // nothing.
        PostDacaEditare(l);
    };

    // ---- dispatch ----
    const int32_t obiect = r->ObiectTranz();
    // Only the three families treat -10 as a fee; from another reader it becomes an ordinary line.
    // Object 5 is booked with its obligation for UniCredit and for accounts containing ING, and
    // for the rest it is an ordinary line with just the heading.
    if ((brd || garanti || unicredit) && obiect == -10)
        aplicaComision();
    else if (obiect != 5)
        introduLinieTranzactie();
    else if (unicredit || Pos("ING", UpperCase(h->Fields(fTREZOR_NrCont)->AsString())) > 0)
        insereazaLinieComision();
    else
        introduLinieTranzactie();
}

// Serves several menu items, told apart by Sender. It builds the reader, lists the statements
// found in the file, lets the user confirm, then imports one or all matching statements and
// finally runs the automatic settlements if they are switched on.
void TFrmTrezor::ImporttranzactiidinformatulMT9401Click(TObject *Sender)
{
    if (AccesDenied("IMPORTMT940"))
        return;
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    const TAnLuna luna = fg_AnLuna_Lucru(conn);
    // the month's regularised rates the payment-order matching joins
    conn->ExecuteDirect("BEGIN <PERFORM> PKG_NOMPART.MAKE_CURS_GENERAL_LUNA('01." + IntToStr(luna.Luna) + "." +
                        IntToStr(luna.An) + "'); END;");
    if (CodF(h, fTREZOR_CodBanca) == 0)
    {
        Eroare(TextModul("Ml", "mlSelecteazaMaiIntaiContulBancar", "Selecteaza mai intai contul bancar"));
        return;
    }
    const String dir = Trim(Constanta("DirImpMT940"));
    // Goes into the dialog as the starting folder and comes back as the chosen file.
    String fisier = dir.isEmpty() ? String() : IncludeTrailingPathDelimiter(dir);
    if (!Open_FileName("Extrase banca|*.txt;*.mt940;*.sta", fisier))
        return;
    const String nrCont = h->Fields(fTREZOR_NrCont)->AsString();
    // The document's date and account are only starting values; ImportaExtrasul replaces them with
    // those of each statement.
    std::unique_ptr<TMT940> cititor(CreeazaCititor(GetTipFormat(), IntregText(Constanta("BTRLNou")) == 1, fisier,
                                                   DateToStr(h->Fields(fTREZOR_DataDoc)->AsDateTime()), nrCont));
    MT940 = cititor.get();
    // the firm's name and a blank, as its card settlements begin in the statement; empty: the case never applies
    MT940->PrefixDecontareCard = Constanta("PrefixDecontareCard");
    // MT940 is a plain pointer to a reader owned by cititor. This guard is declared after cititor
    // and so is destroyed first, clearing the field before the reader is freed on every way out,
    // exceptions included.
    struct Elibereaza
    {
        TMT940 *&Camp;
        ~Elibereaza() { Camp = nullptr; }
    } elibereaza{MT940};
    MT940->SetOnLineProcessed([this](TObject *s) { OnImportLinieMT940(s); });
    // Must be set before the import starts, since OnImportLinieMT940 filters each transaction by
    // it.
    MT940->TipImport = Sender == doarplati1 ? 1 : Sender == doarincasari1 ? 2 : 0;
    MT940->GetSintezaPachet();
    TMemTable *sinteza = MT940->FSintezaPachet.get();
    if (sinteza->IsEmpty())
    {
        Eroare(TextModul("Ml3", "mlNuGasescTranzactiiInAcestPachet", "Nu gasesc tranzactii in acest pachet"));
        return;
    }
    bool curent = false;
    {
        std::unique_ptr<TEInfoPachet940> dlg(new TEInfoPachet940(Application));
        dlg->NrCont = nrCont;
        dlg->Ds->SetDataSet(sinteza);
        dlg->SetCaption("Continut pachet " + fisier);
        if (dlg->ShowModal() != mrOk)
            return;
        // Copied out because the dialog is destroyed at the end of this block, before the import
        // begins.
        curent = dlg->Curent;
    }
    Screen->SetCursor(crHourGlass);
    struct Cursor
    {
        ~Cursor() { Screen->SetCursor(crDefault); }
    } cursor;
    // the settlements run whatever stopped the import; the import's error still reaches the caller
    const bool automat = IntregText(Constanta("StingFactAutomat")) == 1;
    try
    {
        // Either the row left current in the dialog is imported, or every row whose account number
        // is contained in the document's account text.
        if (curent)
            ImportaExtrasul();
        else
            for (sinteza->First(); !sinteza->Eof(); sinteza->Next())
                if (Pos(sinteza->FieldByName("NumarCont")->AsString(), nrCont) > 0)
                    ImportaExtrasul();
    }
    catch (...)
    {
        if (automat)
            StingeriAutomate();
        throw;
    }
    if (automat)
        StingeriAutomate();
}

// Same line handling as the file import, but without a file, a list of statements or a
// confirmation. TipImport is not set here, so the reader's initial value decides the direction
// filter.
void TFrmTrezor::ImportAPILibraBankClick(TObject *)
{
    TDataSet *h = Modul()->TrezorTable;
    // The import does not start until the document has a date.
    if (!TestAsDateTime(h->Fields(fTREZOR_DataDoc), TDateTime(),
                        TextModul("Ml", "mlIntroduDataDocument", "Introdu data document !!"), RData))
        return;
    auto cititor = std::make_unique<TAPI_LibraBank>();
    MT940 = cititor.get();
    struct Elibereaza
    {
        TMT940 *&Camp;
        ~Elibereaza() { Camp = nullptr; }
    } elibereaza{MT940};
    MT940->SetOnLineProcessed([this](TObject *s) { OnImportLinieMT940(s); });
    MT940->DoImportDate();
    // Called without checking the type of reader or whether there are fees; with an empty list no
    // line changes.
    AplicaComisioane();
    if (IntregText(Constanta("StingFactAutomat")) == 1)
        StingeriAutomate();
}
