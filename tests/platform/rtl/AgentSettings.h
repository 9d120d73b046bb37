#pragma once
// The tray agent's process settings, set the way its start-up sets them, restored after each test.
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

class AgentSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = FormatSettings();
        TFormatSettings& fs = FormatSettings();
        fs.DateSeparator = u'.';
        fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        fs.ThousandSeparator = u'.';
        fs.DecimalSeparator = u',';
    }
    void TearDown() override { FormatSettings() = saved_; }

private:
    TFormatSettings saved_;
};
