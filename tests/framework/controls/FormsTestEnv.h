#pragma once
// Headless set-up shared by the widget tests of the forms: the layer's Application and Screen on the
// offscreen platform, a fresh program folder per test binary, and the desktop switch on.

#include "framework/controls/QlvCtrl32Global.h"

#include "platform/testing/Headless.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/rtl/Files.h"

class FormsTestEnv : public ::testing::Environment
{
public:
    void SetUp() override
    {
        platform::testing::InitHeadless();
        dir_ = std::make_unique<QTemporaryDir>();
        platform::SetProgramFolder(dir_->path() + "/");
        Quelvar_DeskTopApp = true;
    }
    void TearDown() override { dir_.reset(); }
    

private:
    std::unique_ptr<QTemporaryDir> dir_;
};


inline String FormsTestFolder() { return ProgramFolder(); }

// Registers the environment once per test binary.
#define FORMS_TEST_ENVIRONMENT                                                                                    \
    static ::testing::Environment* const formsTestEnv_ = ::testing::AddGlobalTestEnvironment(new FormsTestEnv)
