#pragma once
// The launch fixture with the session's firm constants and the launch window over its module.
#include "production/launch/LansareFrm.h"
#include "tests/production/LansareFixture.h"

#include "session/cContCon.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace launchfix
{
class LaunchWindowFixture : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        LansareDB = l;
    }
    void TearDown() override
    {
        f.reset();
        KConst = nullptr;
        k.reset();
        LaunchFixture::TearDown();
    }
    void Constanta(const char *Simbol, int Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        ASSERT_NE(o, nullptr) << Simbol;
        o->Valoare = IntToStr(Valoare);
        o->Virgina = false;
    }
    // The window over the module's launch, its errors collected.
    TFrmLansare *Arata()
    {
        f = std::make_unique<TFrmLansare>(nullptr);
        f->MainSource()->SetDataSet(l->Lansare);
        f->Eroare = [this](const String &m) { mesaje.push_back(m); };
        f->Show();
        h.ProcessMessages();
        return f.get();
    }

    std::unique_ptr<TKConst> k;
    std::unique_ptr<TFrmLansare> f;
    platform::testing::Harness h;
};
} // namespace launchfix
