// The sales window's lines in bulk: a document saved as a template and loaded into a new one, the estimate lines
// the equipment side hands over, and the materials of a production project for a quantity of product.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using namespace iesirifrm;
using intrarifrm::CautaCuAlegere;
using intrarifrm::Edit;
using intrarifrm::Post;

// ---- templates ----

void TFrmIesiri::SalvareSABLONClick(TObject *)
{
    TIesiriDB *m = Modul();
    const TDataSetState s = Antet()->State();
    // A document still being written is refused without a message; it has to be saved or cancelled
    // first.
    if (s == dsEdit || s == dsInsert || s == dsSetKey)
        return;
    // ImportdinSABLONClick builds its TDocBackUp with the same arguments, so the two calls have to
    // be changed together.
    TDocBackUp b(m, TipDoc(), 0, "Iesiri", true);
    TStringList tabele;
    for (const char *t : {"IesTable;M0;", "Iesiri1;U0;M1;", "IoPartDoc;", "ModPlata;U0;M1;"})
        tabele.Add(UpperCase(t));
    b.SaveToTemplate(&tabele, BMaketa);
}

void TFrmIesiri::ImportdinSABLONClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet();
    const TDataSetState s = h->State();
    // The reverse of the saving condition: the header must be in a writing state and must not have
    // a positive code yet, which keeps a template from being loaded over a saved document.
    if ((s != dsEdit && s != dsInsert && s != dsSetKey) || h->Fields(fIESIRI_Codies)->AsLargeInt() > 0)
        return;
    TDocBackUp b(m, TipDoc(), 0, "Iesiri", true);
    b.LoadFromTemplate("IesTable", BQuelvar, nullptr);
    // The load fills the tables without a navigator operation, so the refresh that
    // NavAfterOperation would do is called by hand.
    AfterMasterTableRecordChanged();
    GetLastIes1IndexLocal();
    m->Iesiri1->First();
}

// ---- estimate lines ----

void TFrmIesiri::BagaLiniiDeviz()
{
    TIesiriDB *m = Modul();
    TDataSet *c = m->TablaConsum, *l = Linii();
    // Without an open TablaConsum there is nothing to hand over, and the document's lines stay as
    // they are.
    if (!c || !c->Active())
        return;
    flgFromImport = true;
    // Clears the import flag even when a line fails halfway; otherwise later lines typed by hand
    // would still run as imported ones.
    struct Sterge
    {
        bool &F;
        ~Sterge() { F = false; }
    } sterge{flgFromImport};
    for (c->First(); !c->Eof(); c->Next())
    {
        // 1, 2
        LinieNouaArticol(Intreg(c, "CODOBIECT"), iesirifrm::Text(c, "DENUMIRE"), true);
        // The estimate's CODAUTO is posted on the line before AfterArticolSelectat runs, so that
        // step already finds it.
        Edit(l);
        ScrieNr(l, "CodAuto", Nr(c, "CODAUTO"));
        Post(l);
        // 3
        AfterArticolSelectat(l);
        // Quantity and price are written after AfterArticolSelectat, so the estimate's values
        // replace whatever that step left in them. Edit is repeated before each write, so neither
        // depends on the state the previous one leaves the line in.
        Edit(l);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(Nr(c, "Cant"));
        Edit(l);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(Nr(c, "Pret"));
        Post(l);
    }
}

// ---- materials of a recipe or a project ----

void TFrmIesiri::ImportMatClick(TObject *Sender)
{
    UltimaComanda(Sender);
    // Allocated on first use and not released here; a later click finds the module already loaded.
    if (!ProdCompDB)
        TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
    // every recipe is offered
    ProdCompDB->FCodObiect = 0;
    CautaCuAlegere(ProdCompDB->ViewMic->GetView(0), BAddSpec,
                   [this](QChar &k, TDataSet *d, bool &ok) { OnChooseRetetaImp(k, d, ok); });
}

void TFrmIesiri::ImportMatPrjClick(TObject *Sender)
{
    UltimaComanda(Sender);
    if (!ProiectDB)
        TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
    // The chosen row does not come back as a result: it is handed to OnChooseProiectImp, which
    // does the import itself.
    CautaCuAlegere(ProiectDB->ViewMic->GetView(0), BAddSpec,
                   [this](QChar &k, TDataSet *d, bool &ok) { OnChooseProiectImp(k, d, ok); });
}

void TFrmIesiri::OnChooseProiectImp(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // Stays false on each path, since the row is dealt with here and not by the lookup.
    CanChoose = false;
    // Read by position: the first column of ViewMic has to be the project's code. A null dataset
    // or a code below 1 ends the choice without touching the document.
    const int64_t proiect = DataSet ? DataSet->Fields(0)->AsLargeInt() : 0;
    if (proiect < 1)
        return;
    TDataSet *h = Antet();
    Edit(h);
    // The header field MajorariClient carries the quantity of product: it is proposed from the
    // project's own quantity, changed in the panel, and read back by ImportaMatDinProiect. It must
    // therefore be written before the question is asked.
    h->FieldByName("MajorariClient")->SetAsFloat(Nr(DataSet, "Cant"));
    // When CereCantitateProdus is set it takes the place of the panel. Either way only the result
    // 1 goes on to the import.
    const int r = CereCantitateProdus ? CereCantitateProdus()
                                      : TQlvDataPanelFrm::Execute(this, MainSource(), "MajorariClient", "Cant.produs|",
                                                                  {}, 100, 100, "CantProdus", nullptr, false, false,
                                                                  false, String(), nullptr, false);
    if (r == 1)
        ImportaMatDinProiect(proiect);
}

// Scales the project's materials to the requested quantity and adds them to the document, onto an
// existing line where object and dimensions agree, otherwise onto a new one. Quantities are added
// and not replaced, so running it twice for one project doubles them.
void TFrmIesiri::ImportaMatDinProiect(int64_t CodProiect)
{
    TDataSet *h = Antet(), *l = Linii();
    // N gives the materials, which are nodes with a NODORIGINAL and no recipe of their own. R is
    // the project's top node, whose quantity repeats on each row as CANTPRJ; a second top node
    // would repeat all the materials. CANTUM1 converts through PRODMAT: 6 needed, with 3 there
    // matching 12 in the first unit, gives 6 / 3 * 12 = 24. A missing or zero PRODMAT quantity
    // gives 0 instead of a division error.
    auto q = qlvtools::OpenSql(
        "SELECT N.CODOBIECT, O.DENUMIRE, A.RELATIEUM1, A.UM1, A.UM2, U.CODUM1, U.DEN_UM1, COALESCE(PM.D1, 0) D1, "
        "COALESCE(PM.D2, 0) D2, COALESCE(PM.D3, 0) D3, N.CANT, R.CANT CANTPRJ, CASE WHEN COALESCE(PM.CANT, 0) = 0 "
        "THEN 0 ELSE N.CANT / PM.CANT * COALESCE(PM.CANTUM1, 0) END CANTUM1 "
        "FROM <OWNER>.PROIECTNOD N INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = N.CODOBIECT "
        "INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
        "LEFT JOIN <OWNER>.NUM1 U ON U.CODUM = A.CODUM AND COALESCE(U.SECUNDARA, 0) = 0 "
        "LEFT JOIN <OWNER>.PRODMAT PM ON PM.CODPRODMAT = N.CODPRODMAT "
        "INNER JOIN <OWNER>.PROIECTNOD R ON R.CODPROIECT = N.CODPROIECT AND COALESCE(R.NODORIGINAL, 0) = 0 "
        "WHERE N.CODPROIECT = " +
        IntToStr(CodProiect) +
        " AND COALESCE(N.NODORIGINAL, 0) <> 0 AND COALESCE(N.CODRETETA, 0) = 0 ORDER BY N.CODPROIECTNOD");
    if (q->IsEmpty())
        return;
    // a project made for no product would divide by zero: nothing is taken
    if (Nr(q.get(), "CANTPRJ") == 0)
    {
        Eroare("Proiectul nu are cantitate de produs !");
        return;
    }
    const double produs = h->FieldByName("MajorariClient")->AsFloat();
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t obiect = Intreg(q.get(), "CODOBIECT");
        const double d1 = Nr(q.get(), "D1"), d2 = Nr(q.get(), "D2"), d3 = Nr(q.get(), "D3");
        bool gasit = false;
        // The writes at the end of the outer loop go to the current line, so the search has to
        // stop on the match and leave the cursor there. D1, D2 and D3 take part in the key: the
        // same object in another size gets its own line.
        for (l->First(); !l->Eof(); l->Next())
            if (l->Fields(fIESIRI1_Codobiect)->AsLargeInt() == obiect && l->Fields(fIESIRI1_D1)->AsFloat() == d1 &&
                l->Fields(fIESIRI1_D2)->AsFloat() == d2 && l->Fields(fIESIRI1_D3)->AsFloat() == d3)
            {
                gasit = true;
                break;
            }
        if (!gasit)
        {
            // The new line must be the current one when LinieNoua returns, because the quantities
            // are added to it below.
            LinieNoua(obiect, iesirifrm::Text(q.get(), "DENUMIRE"),
                      [&](TDataSet *n)
                      {
                          n->Fields(fIESIRI1_Umsec)->SetAsLargeInt(Intreg(q.get(), "CODUM1"));
                          n->Fields(fIESIRI1_Denum)->SetAsString(iesirifrm::Text(q.get(), "DEN_UM1"));
                          ScrieNr(n, "UM1", Nr(q.get(), "UM1"));
                          ScrieNr(n, "UM2", Nr(q.get(), "UM2"));
                          n->Fields(fIESIRI1_D1)->SetAsFloat(d1);
                          n->Fields(fIESIRI1_D2)->SetAsFloat(d2);
                          n->Fields(fIESIRI1_D3)->SetAsFloat(d3);
                          n->Fields(fIESIRI1_Relatieum1)->SetAsLargeInt(Intreg(q.get(), "RELATIEUM1"));
                          // The VAT code and percentage come from the object's data for the month.
                          // If none is found, or a column is missing, the line keeps what it
                          // already has.
                          if (KConst && KConst->SetInfoObiectLuna(obiect))
                          {
                              TDataSet *luna = KConst->GetNArtObjLuna();
                              if (TField *f = luna->FindField("CODTVA"))
                                  n->Fields(fIESIRI1_Codtva)->SetValue(f->Value());
                              if (TField *f = luna->FindField("PROCENT"))
                                  n->Fields(fIESIRI1_Proctva)->SetValue(f->Value());
                          }
                          // Starting from 0 lets the addition below serve new and existing lines
                          // alike.
                          n->Fields(fIESIRI1_Cantum1)->SetAsFloat(0);
                          n->Fields(fIESIRI1_Cant)->SetAsFloat(0);
                      });
            if (LIVR_Obj && DocArtObj)
                LIVR_Obj->CheckNIRLIVR(DocArtObj->ArticoleDeStoc(), false);
        }
        // For a project made for 10 pieces and a request of 25 the factor is 2.5, so a material
        // with CANT 4 adds 10 to its line. CANTPRJ was checked on the first row, and comes from
        // the same top node on the others.
        const double pas = produs / Nr(q.get(), "CANTPRJ");
        Edit(l);
        l->Fields(fIESIRI1_Cantum1)->SetAsFloat(l->Fields(fIESIRI1_Cantum1)->AsFloat() + pas * Nr(q.get(), "CANTUM1"));
        Edit(l);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat() + pas * Nr(q.get(), "CANT"));
        Post(l);
    }
}
