#pragma once
// Separators and patterns for numbers and dates. The process-wide record is set by program start-up,
// never read from the machine's locale.

#include "platform/rtl/Strings.h"

#include <array>


class TFormatSettings
{
public:
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'.';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u';';
    String ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    String LongDateFormat = QStringLiteral("d mmmm yyyy");
    String ShortTimeFormat = QStringLiteral("hh:nn");
    String LongTimeFormat = QStringLiteral("hh:nn:ss");
    String TimeAMString = QStringLiteral("AM");
    String TimePMString = QStringLiteral("PM");
    String CurrencyString = QStringLiteral("RON");
    uint8_t CurrencyFormat = 3;    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    uint8_t NegCurrFormat = 8;     // 8 "-1 $"
    uint8_t CurrencyDecimals = 2;
    uint16_t TwoDigitYearCenturyWindow = 50;
    std::array<String, 12> ShortMonthNames;
    std::array<String, 12> LongMonthNames;
    std::array<String, 7> ShortDayNames; // [0] = Sunday
    std::array<String, 7> LongDayNames;

    TFormatSettings(); // the Romanian defaults: ',' decimal, '.' thousands, "dd.mm.yyyy"
    static TFormatSettings Invariant(); // '.' decimal, ',' thousands, "MM/dd/yyyy" with '/', English names
};

// The process's settings; change them only at start-up, before threads run.
TFormatSettings& FormatSettings();
// A point for the decimal separator, for numbers written into SQL text.
const TFormatSettings& InvariantFormatSettings();
