// Propagation of a user constant's record valid in the working month to the users of chosen groups: the
// record is handed over through the session's hand-over tables, the server copies it.
#include "session/ConstanteFrm.h"

#include "session/NConstDB.h"

#include "tools/DetailAnLuna.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvChoose.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Copies the constant's record for the working month to the users of the groups ticked in a
// chooser. The click handler collects the group names and calls the propagation once per name.
// Each run finds the month's record on cloned cursors, writes it with its value and option rows
// into three TMP_ tables, and asks the server for the group's latest month. A later month there
// needs the user's consent; then the tables are refilled and the server procedure runs in a
// transaction. FGrupCurent carries the group name into the month check.
const QChar CR(13);

// Binds by the Variant's type: null clears the parameter, a string stays text, and anything else
// goes through a 64-bit integer. A fractional number would lose its decimals here, so pass it as a
// string.
void Exec(TQlvSQLConnection *c, const String &Sql, const std::vector<std::pair<const char *, Variant>> &Params)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.KeepOracleSyntax = false;
    q.SetSQLText(Sql);
    for (const auto &p : Params)
    {
        if (p.second.IsNull())
            q.ParamByName(p.first).Clear();
        else if (VarIsStr(p.second))
            q.ParamByName(p.first).SetAsString(p.second.AsString());
        else
            q.ParamByName(p.first).SetAsLargeInt(p.second.AsInt64());
    }
    q.ExecSQL();
}
} // namespace

void TFrmConstante::BMultiplicareClick(TObject *)
{
    TStringList grupuri;
    if (!GetGrupMultiplicare(grupuri))
        return;
    // Groups are handled one by one. Refusing the warning for one group skips only that group,
    // while an exception ends the loop and leaves the groups already committed as they are.
    for (int i = 0; i < grupuri.Count(); ++i)
        MultiplicaValoareConstanta(grupuri[i]);
}

bool TFrmConstante::GetGrupMultiplicare(TStringList &GrupList)
{
    InitChoose(Ml4->mlGrupuriUtilizatori->Text());
    struct Close
    {
        // Runs on every way out, but only after the loop below has read the ticked names from
        // ChooseFrm.
        ~Close() { CloseChoose(); }
    } close;
    {
        auto q = qlvtools::OpenSql(Quelvar_POSTGRES ? String("SELECT * FROM QLVADMIN.GRUPUSER; ")
                                                    : String("SELECT * FROM QLVADMIN.GRUPUSER"));
        TField *den = q->FindField("DenGrupUser");
        // The name column is looked up under two names; if neither is there, the chooser gets no
        // lines.
        if (!den)
            den = q->FindField("DENGRUP");
        for (q->First(); den && !q->Eof(); q->Next())
            ChooseFrm->NewLine(den->AsString(), false);
    }
    if (!ExecChoose(BMultiplicare))
        return false;
    for (int i = 0; i < ChooseFrm->Count(); ++i)
        if (ChooseFrm->Selectat(i))
            GrupList.Add(ChooseFrm->Denumirea(i));
    return MultiLangMsgDlg(Ml4->mlSetezValoareaActualaAConstanteiLaGrupurileSelectate->Text(), String(),
                           mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == qmrYes;
}

// Months are compared as year * 12 + month. A null answer becomes 0, which is below any real start
// month, so the caller then asks nothing.
int TFrmConstante::GetMaxAnLuna(int AnLuna)
{
    // the group is the one being propagated: its name is in FGrupCurent
    const Variant r = qlvtools::CallFunc("PKG_CATEGCONST.VERIFICA_CONST_PE_GRUPUL",
                                         {FGrupCurent, int64_t(AnLuna)}, Qlv32_MainSQLConnection);
    return r.IsNull() ? 0 : int(r.AsInt64());
}

// Empties the hand-over tables and fills them with the record, its value rows and its option rows. The values
// are bound, so they reach the group's users exactly as typed.
void TFrmConstante::PredaInregistrarea(TDataSet *Luna, TDataSet *Val, TDataSet *Pos, int64_t CodConstLuna)
{
    // Luna must already stand on the record to hand over; it is not moved here, so a second call
    // reads the same one. Deleting first lets the method be repeated without doubling rows.
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    c->ExecSQL("DELETE FROM TMP_CONSTLUNAEXT");
    c->ExecSQL("DELETE FROM TMP_CONSTVALINI");
    c->ExecSQL("DELETE FROM TMP_CONSTVALPOSINI");
    Exec(c,
         "INSERT INTO TMP_CONSTLUNAEXT (CODCONST1, ANSTART, LUNASTART, VALAFIS) VALUES (:cod, :an, :luna, :afis)",
         {{"cod", Luna->FieldByName("CODCONST1")->AsLargeInt()},
          {"an", Luna->FieldByName("ANSTART")->AsLargeInt()},
          {"luna", Luna->FieldByName("LUNASTART")->AsLargeInt()},
          {"afis", Variant(Luna->Fields(7)->AsString())}});
    // The filter text is replaced while filtering is off, then applied. Values are read by
    // position, so the column order of the cloned datasets matters.
    Val->SetFiltered(false);
    Val->SetFilter("CODCONSTLUNA = " + IntToStr(CodConstLuna));
    Val->SetFiltered(true);
    for (Val->First(); !Val->Eof(); Val->Next())
        Exec(c, "INSERT INTO TMP_CONSTVALINI (VALOARE, CODCONSTLUNA) VALUES (:val, :cod)",
             {{"val", Variant(Val->Fields(0)->AsString())}, {"cod", CodConstLuna}});
    Pos->SetFiltered(false);
    Pos->SetFilter("CODCONSTLUNA = " + IntToStr(CodConstLuna));
    Pos->SetFiltered(true);
    for (Pos->First(); !Pos->Eof(); Pos->Next())
        Exec(c,
             "INSERT INTO TMP_CONSTVALPOSINI (COD, IDX, VALPOSIBILE, CODCONSTLUNA) VALUES (:cod, :idx, :text, :luna)",
             {{"cod", Pos->Fields(0)->IsNull() ? Variant() : Variant(Pos->Fields(0)->AsLargeInt())},
              {"idx", Pos->Fields(1)->AsLargeInt()},
              {"text", Variant(Pos->Fields(2)->AsString())},
              {"luna", CodConstLuna}});
}

void TFrmConstante::MultiplicaValoareConstanta(const String &DenGrup)
{
    if (!ConstDB)
        return;
    TConstDB &m = *ConstDB;
    // ScrieValoare leaves CONSTLUNA in edit state, so the pending display value is posted before
    // the clones are read.
    TryToPost(m.CONSTLUNA);
    TDetailAnLuna *d = m.ConstLuna_DetailObj();
    if (!d || (d->AnStartCurent == 0 && d->LunaStartCurenta == 0))
    {
        MultiLangMsgDlg(Ml->mlNuExistaNiciODescrierePeLunaInLucru->Text(), Ml->mlEroare->Text(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    const TCursor oldCursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    struct Restore
    {
        TCursor c;
        ~Restore() { Screen->SetCursor(c); }
    } restore{oldCursor};
    // Filtering and searching are done on clones, not on the module's own datasets.
    TMemTable luna, val, pos;
    luna.CloneCursor(*m.CONSTLUNA, true);
    val.CloneCursor(*m.CONSTVAL, true);
    pos.CloneCursor(*m.CONSTVALPOS, true);
    luna.SetFiltered(false);
    luna.SetFilter("CODCONST1 = " + IntToStr(CodConst1()));
    luna.SetFiltered(true);
    bool found = false;
    for (luna.First(); !luna.Eof(); luna.Next())
        if (luna.FieldByName("ANSTART")->AsInteger() == d->AnStartCurent &&
            luna.FieldByName("LUNASTART")->AsInteger() == d->LunaStartCurenta)
        {
            found = true;
            break;
        }
    if (!found)
        return;
    const int64_t codLuna = luna.Fields(0)->AsLargeInt();
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    PredaInregistrarea(&luna, &val, &pos, codLuna);
    // Example: March 2024 gives 2024 * 12 + 3 = 24291. If the group's latest month is 24294
    // (June), the question below is asked; an equal month passes without it.
    const int start = d->AnStartCurent * 12 + d->LunaStartCurenta;
    FGrupCurent = DenGrup;
    const int M = GetMaxAnLuna(start);
    if (start < M)
    {
        // Taking 1 off before dividing keeps December in its own year: 24300 gives 24299 / 12 =
        // 2024 and 24299 % 12 + 1 = 12, where a plain division would give 2025 and month 0.
        const int an = (M - 1) / 12, lunaM = (M - 1) % 12 + 1;
        const String q = "Grupul " + DenGrup + " are utilizatori care au descrise#intervale valabile dupa luna#" +
                         ctTabLuniShort[d->LunaStartCurenta] + " " + IntToStr(d->AnStartCurent) + "!" +
                         ".#Daca doresti actualizarea la zi, exporta o inregistrare pentru luna#" +
                         ctTabLuniShort[lunaM] + " " + IntToStr(an) + "." + "!#Continui propagarea pentru grupul " +
                         DenGrup + "?#";
        if (MultiLangMsgDlg(q, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != qmrYes)
        {
            MultiLangMsgDlg("Grupul " + DenGrup + " nu a fost actualizat!", String(), mtWarning, taCenter, {mbOK},
                            mbOK, 0);
            return;
        }
    }
    // the hand-over is filled again and the copy runs in one transaction of its own
    TTransactionGuard tx(*c);
    PredaInregistrarea(&luna, &val, &pos, codLuna);
    qlvtools::CallProc("PKG_CATEGCONST.MULTIPLICA_CONST_PE_GRUPUL", {DenGrup}, c);
    // Reached only when both the refill and the procedure call returned without an exception.
    tx.Commit();
}
