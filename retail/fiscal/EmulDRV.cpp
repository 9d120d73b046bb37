// The receipt writer's core (register settings, the line helpers, the dispatch by model) and its text helpers.
#include "retail/fiscal/EmulDRV.h"

#include "retail/fiscal/DudeIntf.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Dialogs.h"

#include <memory>

namespace
{
// Picks and runs the writer for a cash register's model and holds what the writers share.
// CitesteParametriCasa loads the settings, the driver folder and the VAT table; GetDepArticol
// turns a rate into the register's code, and TotalizeazaArticol gathers the lines. DoListBon then
// sends the operation to the remote writer or, through a table indexed by TipCasa, to a local one.
// Settings must be read before rates are looked up, because TVAList starts empty. The free
// functions pad, clean, split and check texts.
void Mesaj(const String &Text, TMsgDlgType Tip)
{
    MultiLangMsgDlg(Text, String(), Tip, taCenter, {mbOK}, mbOK, 0);
}

// Used both to store and to look up a rate, so rates are compared as text and those that agree to
// two decimals share one key.
String CheieTVA(double Proc)
{
    return FormatFloat("0.00", Proc);
}

// A model's writer: the receipt writer and the caller's error text.
using TScriitor = bool (*)(TEmulare &, String &);

// The writers by model, indexed by TTipCasaEmul; none for models 0 and 10.
bool Sapel(TEmulare &e, String &)
{
    return e.ListarePrinASID ? e.ScrieBonSapelASID() : e.ScrieBonSapellaCasa();
}

// Position is the only link between model and writer, so an entry must stand at its enum value.
const TScriitor Scriitori[] = {
    nullptr,     // emNedefinita
    Sapel,       // emSapel: through ASID when ListarePrinASID, else over the serial line
    [](TEmulare &e, String &) { return e.ScrieBonOptimaLaCasa(); }, // emOptima
    [](TEmulare &e, String &) { return e.ScrieBonOptimusLaCasa(); }, // emOptimus
    [](TEmulare &e, String &) { return e.ScrieBonDatecsLaCasa(); }, // emDatecs
    [](TEmulare &e, String &) { return e.TipDriverEURO != 0 ? e.ScrieBonEuro_DriverEXE() : e.ScrieBonEuro(); }, // emEURO
    [](TEmulare &e, String &) { return e.ScrieBonOptima16LaCasa(); }, // emOptima715
    [](TEmulare &e, String &) { return e.ScrieBonRomPos2000(); }, // emRomPos2000
    [](TEmulare &e, String &m) { return e.ScrieBonOptima38TLaCasa(m); }, // emOptima38T
    [](TEmulare &e, String &) { return e.ScrieBonActiva(); }, // emActiva
    nullptr,     // emPosuriAnzi
    [](TEmulare &e, String &m) { return e.ScrieBonAclas(m); }, // emAclas
    [](TEmulare &e, String &) { return e.ScrieBonPartner(); }, // emPartner
    [](TEmulare &e, String &m) { return e.ScrieBonXKube(m); }, // emXKube
    [](TEmulare &e, String &m) { return e.ScrieBonDatecsPos(m); }, // emDatecsPos: FPrint when 2, else DatRec
    [](TEmulare &e, String &m) { return e.ScrieBonOptima1020(m); }, // emOptima1020
    [](TEmulare &e, String &m) { return e.ScrieBonIncotex(m); }, // emIncotex
    [](TEmulare &e, String &m) { return e.ScrieBonPartner600(m); }, // emPartner600
    [](TEmulare &e, String &m) { return e.ScrieBonSuccesM(m); }, // emSuccesM
    [](TEmulare &e, String &m) { return e.ScrieBonEltrade(m); }, // emEltrade
    [](TEmulare &e, String &m) { return e.ScrieBonDatecsDude(m); }, // emDatecsDude
    [](TEmulare &e, String &m) { return e.ScrieBonCustom(m); }, // emCustom
    [](TEmulare &e, String &m) { return e.ScrieBonPosAnziJE(m); }, // emPosANZIJE
    [](TEmulare &e, String &m) { return e.ScrieBonKubeJE(m); }, // emKubeJE
    [](TEmulare &e, String &m) { return e.ScrieBonTremolPrint(m); }, // emTremolPrint
    [](TEmulare &e, String &m) { return e.ScrieBonServerTremol(m); }, // emServerTremol
};
// Catches a missing or surplus entry at compile time, but not two entries that changed places.
static_assert(sizeof(Scriitori) / sizeof(Scriitori[0]) == emServerTremol + 1);
} // namespace

// TotalizeazaArticol compares the shortened name, so units set here that differ only after the
// 15th character count as equal.
void TInfoArt::SetDenUM(const String &Den)
{
    DenUM = Copy(Den, 1, 15);
}

// The article list is created owning its objects. The VAT list is not, because its object slots
// hold plain integers that must not be freed.
TEmulare::TEmulare(TTipCasaEmul aTipCasa, TTipEmulare aTipEmulare)
    : TipCasa(aTipCasa), ListaArticole(new TStringList(true)), TVAList(new TStringList), TipEmulare(aTipEmulare)
{
}

TEmulare::~TEmulare()
{
    delete ListaArticole; // owns its line records
    delete TVAList;
    // Deleted through the base type, which works for each model's record thanks to the virtual
    // destructor; the record must have been allocated with new.
    delete ModPlata;
}

// Undoes the cast made in CitesteParametriCasa: the slot holds the number itself and must not be
// used as a pointer.
int TEmulare::CodTVA(TStrings *Lista, int Index)
{
    return int(reinterpret_cast<intptr_t>(Lista->Objects(Index)));
}

// An unknown code shows a message and returns false before any member is changed.
bool TEmulare::CitesteParametriCasa(int CodCasa)
{
    auto casa = std::make_unique<TQlvDBSQLTable>(nullptr);
    auto tva = std::make_unique<TQlvDBSQLTable>(nullptr);
    casa->SetConnection(Qlv32_MainSQLConnection);
    tva->SetConnection(Qlv32_MainSQLConnection);
    casa->SetSQLText("SELECT * FROM <OWNER>.NCASEMARCAT WHERE CODCASEMARCAT =" + IntToStr(CodCasa));
    // by key: the first code of a repeated rate is the first one entered, whatever the storage order
    tva->SetSQLText("SELECT * FROM <OWNER>.NCASEMARCAT2 WHERE CODCASEMARCAT =" + IntToStr(CodCasa) +
                    " ORDER BY CODCASEMARCAT2");
    casa->Open();
    if (casa->IsEmpty())
    {
        Mesaj("Nu pot citi de pe server informatii privind casa de marcat selectata !", mtInformation);
        return false;
    }
    IndexPort = casa->FieldByName("Port")->AsInteger();
    NumarCasa = casa->FieldByName("Numar")->AsInteger();
    TipCasaEuro = casa->FieldByName("Model")->AsInteger();
    LungimeText = casa->FieldByName("LungimeText")->AsInteger();
    const int16_t driver = int16_t(casa->FieldByName("TipDriver")->AsInteger());
    TipDriverDATECS = driver;
    TipDriverDATECSPOS = driver;
    TipDriverOptimus = driver;
    RataDatecs = casa->FieldByName("Rata")->AsString();
    SerieFiscala = casa->FieldByName("CodFiscal")->AsString();
    TipInfoArt = casa->FieldByName("TipInfoArt")->AsInteger();
    TextPromo = casa->FieldByName("TextPromo")->AsString();
    if (RataDatecs.isEmpty())
        RataDatecs = "2";

    // DirExportPosUsr wins, and DirExportPos is read only when it is empty. Without KConst the
    // path stays empty.
    String dir = KConst ? KConst->GetConstObj("DirExportPosUsr", true)->AsString() : String();
    if (dir.isEmpty() && KConst)
        dir = KConst->GetConstObj("DirExportPos", true)->AsString();
    // An empty path gets no delimiter, so that a writer can still recognise it as undefined with
    // isEmpty.
    KonstDirDriver = dir.isEmpty() ? String() : IncludeTrailingPathDelimiter(dir);
    DriverAclasRezident = KConst && KConst->GetConstObj("DriverAclasRezident", true)->AsInteger() == 1;
    ListarePrinASID = KConst && KConst->GetConstObj("ListarePrinASID", true)->AsInteger() == 1;

    tva->Open();
    TVAList->Clear();
    for (; !tva->Eof(); tva->Next())
    {
        // A key already in the list is skipped: rows giving 9% code 2 and later code 5 leave code
        // 2.
        const String cheie = CheieTVA(tva->FieldByName("Procent_TVA")->AsFloat());
        if (TVAList->IndexOf(cheie) < 0)
            TVAList->AddObject(cheie,
                               reinterpret_cast<TObject *>(intptr_t(tva->FieldByName("ParamCasa")->AsInteger())));
    }
    return true;
}

// TipInfoArt selects the text; an unlisted value gives the plain name.
String TEmulare::GetInfoArticol(TDataSet *DataSet)
{
    const String den = DataSet->FieldByName("DenObiect")->AsString();
    // With code "A12" and name "Paine" it gives "A12", or "A12- Paine" when Legat is set. An empty
    // code falls back to the name in both forms.
    auto cuCod = [&](const char *Camp, bool Legat) {
        const String cod = DataSet->FieldByName(Camp)->AsString();
        if (cod.isEmpty())
            return den;
        return Legat ? cod + "- " + den : cod;
    };
    switch (TipInfoArt)
    {
    case 1: return cuCod("CodExtern", false);
    case 2: return cuCod("CodExtern", true);
    case 3: return cuCod("CodIntern", false);
    case 4: return cuCod("CodIntern", true);
    case 5: return DenClasaArt.isEmpty() ? den : DenClasaArt;
    case 6: return cuCod("DenUM", true);
    default: return den;
    }
}

// On failure the user sees the missing rate, CodDep is 0 and the result is false.
bool TEmulare::GetDepArticol(double ProcTVA, int &CodDep)
{
    CodDep = 0;
    const String cheie = CheieTVA(ProcTVA);
    const int i = TVAList->IndexOf(cheie);
    if (i >= 0)
    {
        CodDep = CodTVA(TVAList, i);
        // A stored code of 0 counts as undefined, except on the EURO model for the zero rate,
        // where 0 is accepted as a code.
        if (CodDep != 0 || (TipCasa == emEURO && ProcTVA == 0))
            return true;
    }
    MultiLangMsgDlg(Format("Nu ai definit pentru casa selectata codul pentru TVA %s", {cheie}), String(), mtError,
                    taCenter, {mbOK}, mbOK, 0);
    return false;
}

// Takes over the record: it is either added to the list or deleted after merging, so the caller
// must not use the pointer afterwards. Lines with a discount are not merged. The text is not
// compared, and a merged line keeps the first one's.
void TEmulare::TotalizeazaArticol(const String &DenObiect, PInfoArt PointerInfoArt)
{
    const TInfoArt &n = *PointerInfoArt;
    if (n.Discount == 0)
        for (int i = 0; i < ListaArticole->Count(); ++i)
        {
            auto *a = static_cast<TInfoArt *>(ListaArticole->Objects(i));
            if (a && a->PretArt == n.PretArt && a->ProcTVA_DEP == n.ProcTVA_DEP && a->Discount == n.Discount &&
                a->DenUM == n.DenUM && a->Art == n.Art && a->Pret == n.Pret)
            {
                // Quantities 2 and 3 of the same article become one line of 5.
                a->Cant += n.Cant;
                delete PointerInfoArt;
                return;
            }
        }
    ListaArticole->AddObject(DenObiect, PointerInfoArt);
}

// Gives the price in the unit the model's writer expects: 12.5 becomes 1250 for the models listed,
// and stays 12.5 for the others. Datecs depends on its driver type. Nothing is rounded here.
double TEmulare::PretDenominat(double aPret) const
{
    switch (TipCasa)
    {
    case emSapel:
    case emOptima:
    case emOptimus:
    case emEURO:
    case emOptima715:
    case emActiva:
    case emXKube:
    case emOptima1020:
    case emSuccesM:
    case emEltrade:
    case emKubeJE: return aPret * 100;
    case emDatecs: return TipDriverDATECS == 5 ? aPret : aPret * 100;
    default: return aPret;
    }
}

int TEmulare::SecundeAzi()
{
    int h, m, s, ms;
    DecodeTime(Now(), h, m, s, ms);
    return h * 3600 + m * 60 + s;
}

bool TEmulare::_TimeOut(int IniTime, uint16_t Secunde)
{
    // The clock restarts at midnight: a start at 86390 and a present time of 5 give -86385,
    // corrected to 15 seconds. This holds for waits shorter than a day, which the range of Secunde
    // ensures.
    int trecut = SecundeAzi() - IniTime;
    if (trecut < 0)
        trecut += 86400;
    return trecut >= Secunde;
}

bool TEmulare::ScrieBonLocal(String &MesajEroare)
{
    // The bound is checked before indexing because the enum's byte can hold values beyond the
    // table. Models with a null entry end in the same message.
    const TScriitor scriitor = TipCasa <= emServerTremol ? Scriitori[TipCasa] : nullptr;
    if (!scriitor)
    {
        Mesaj("Tip casa de marcat inca neimplementat !!!", mtInformation);
        return false;
    }
    return scriitor(*this, MesajEroare);
}

// A connected customer display is released for the duration of the writing and connected again
// afterwards, also when the writer throws. A null or unconnected AfisajDude is left alone, and the
// outcome of reconnecting does not alter the result.
bool TEmulare::DoListBon(String &MesajEroare, TDudeIntf *AfisajDude)
{
    const bool reconectez = AfisajDude && AfisajDude->Connected();
    if (reconectez)
        AfisajDude->DeconectareDeLacasa();
    bool rez = false;
    try
    {
        rez = TipEmulare == teRemote ? ScrieBonRemote(false) : ScrieBonLocal(MesajEroare);
    }
    catch (...)
    {
        if (reconectez)
            AfisajDude->ConectareLaCasa();
        throw;
    }
    if (reconectez)
        AfisajDude->ConectareLaCasa();
    return rez;
}

// Locally only emDatecsDude has a non-fiscal writer here; other models return false with
// MesajEroare untouched.
bool TEmulare::DoListBonNefiscal(String &MesajEroare)
{
    if (TipEmulare == teRemote)
        return ScrieBonRemote(true);
    if (TipCasa == emDatecsDude)
        return ScrieBonNefiscalDatecsDude(MesajEroare);
    return false;
}

// ---- text helpers ----

String Fill(const String &Sir, int Len, QChar Car)
{
    // Also keeps the count below from going negative. Fill("7", 3, '0') gives "007".
    if (Sir.length() >= Len)
        return Sir;
    return String(Len - Sir.length(), Car) + Sir;
}

String FillRight(const String &Sir, int Len, QChar Car)
{
    if (Sir.length() >= Len)
        return Sir;
    return Sir + String(Len - Sir.length(), Car);
}

String ClearChars(std::initializer_list<QChar> Chars, const String &Source)
{
    String rez;
    for (const QChar c : Source)
    {
        bool scos = false;
        for (const QChar x : Chars)
            scos = scos || c.toUpper() == x.toUpper();
        if (!scos)
            rez += c;
    }
    return rez;
}

String CurataCaractereDude(const String &Sir)
{
    String rez = Sir;
    // Each character is replaced, not removed, so the text keeps its length.
    for (const QChar c : {u'%', u'\\', u'[', u']', u'{', u'}', u':', u'<', u'>'})
        rez.replace(c, u' ');
    return rez;
}

// A file that does not exist yet is waited for just like a locked one. The time limit is tested
// after each attempt, so at least one is made. The stream is closed again on return.
bool CanOpenFile(const String &FileName)
{
    const int start = TEmulare::SecundeAzi();
    for (;;)
    {
        if (FileExists(FileName))
        {
            try
            {
                TFileStream f(FileName, fmOpenRead);
                return true;
            }
            catch (const std::exception &)
            {
                // still held by the driver program: try again below
            }
        }
        if (TEmulare::_TimeOut(start, 26))
            return false;
        Sleep(1);
    }
}

namespace emuldrv
{
bool IsNumeric(const String &Sir)
{
    if (Sir.isEmpty())
        return false;
    // Pos finds the first occurrence, counted from 1: "5-3" has its minus at 2 and is rejected,
    // while "-5" passes.
    if (Pos("-", Sir) > 1 || Pos("+", Sir) > 1)
        return false;
    // Read at each call, so after IsFloat has run "1,5" passes and "1.5" does not.
    const QChar sep = FormatSettings().DecimalSeparator;
    for (const QChar c : Sir)
        if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == sep))
            return false;
    return true;
}

bool IsFloat(const String &Sir)
{
    // Set before parsing, which reads these same settings; the change stays in force for the whole
    // program after the return.
    FormatSettings().DecimalSeparator = u',';
    double v = 0;
    return TryStrToFloat(Sir, v, FormatSettings());
}

void SpargeLinie(const String &Linie, QChar Separator, TStrings *Data)
{
    if (!Data)
        return;
    String s = Linie;
    const String sep(Separator);
    // Each round cuts the piece and its separator off the front, so "a;;b" gives "a", an empty
    // piece and "b". Pieces are added to what Data already holds.
    for (int p = Pos(sep, s); p > 0; p = Pos(sep, s))
    {
        Data->Add(Copy(s, 1, p - 1));
        Delete(s, 1, p);
    }
    Data->Add(s);
}
} // namespace emuldrv
