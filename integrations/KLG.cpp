// The logistics operator's interface.
#include "integrations/KLG.h"

#include "framework/data/QlvDataEnv.h"

void TKLG::CreateXMLFile(TKLGTipExport, int64_t Cod, int)
{
    // no exchange is configured on this workstation: the export is refused, never reported as sent
    qlvdata::ShowMessage("Interfata cu operatorul logistic nu este configurata. Obiectul " + String::number(Cod) +
                             " nu a fost exportat.",
                         "Eroare", qlvdata::TMsgDlgKind::Error);
}

std::function<std::unique_ptr<TKLG>(TKLGMediu)> &TKLG::Fabrica()
{
    static std::function<std::unique_ptr<TKLG>(TKLGMediu)> f;
    return f;
}

std::unique_ptr<TKLG> TKLG::Create(TKLGMediu Mediu)
{
    if (Fabrica())
        return Fabrica()(Mediu);
    return std::make_unique<TKLG>(Mediu);
}
