/*
 * Fills the records of separators, patterns and names that number and date formatting reads. The
 * constructor supplies the Romanian names beside the defaults in the class, and Invariant builds
 * such a record and overwrites it with the English form. Two accessors hand out one shared record
 * each: a changeable one for the process and a constant one.
 */
#include "platform/rtl/FormatSettings.h"

TFormatSettings::TFormatSettings()
{
    static const char16_t* shortMonths[12] = {u"ian.", u"feb.", u"mar.", u"apr.", u"mai", u"iun.",
                                              u"iul.", u"aug.", u"sept.", u"oct.", u"nov.", u"dec."};
    static const char16_t* longMonths[12] = {u"ianuarie", u"februarie", u"martie", u"aprilie", u"mai", u"iunie",
                                             u"iulie", u"august", u"septembrie", u"octombrie", u"noiembrie", u"decembrie"};
    // The day tables start with Sunday at index 0, and the month tables with January.
    static const char16_t* shortDays[7] = {u"dum.", u"lun.", u"mar.", u"mie.", u"joi", u"vin.", u"sâm."};
    static const char16_t* longDays[7] = {u"duminică", u"luni", u"marți", u"miercuri", u"joi", u"vineri", u"sâmbătă"};
    // The names are UTF-16 literals because letters such as 'ă' and 'ț' do not exist in Latin-1.
    for (int i = 0; i < 12; ++i) {
        ShortMonthNames[i] = String::fromUtf16(shortMonths[i]);
        LongMonthNames[i] = String::fromUtf16(longMonths[i]);
    }
    for (int i = 0; i < 7; ++i) {
        ShortDayNames[i] = String::fromUtf16(shortDays[i]);
        LongDayNames[i] = String::fromUtf16(longDays[i]);
    }
}

TFormatSettings TFormatSettings::Invariant()
{
    // Starts from the Romanian defaults, so a field not assigned below keeps its value from there:
    // the AM and PM texts, two currency decimals and the century window of 50.
    TFormatSettings fs;
    fs.DecimalSeparator = u'.';
    fs.ThousandSeparator = u',';
    fs.DateSeparator = u'/';
    fs.TimeSeparator = u':';
    fs.ListSeparator = u',';
    fs.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    fs.LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy HH:mm:ss");
    fs.ShortTimeFormat = QStringLiteral("HH:mm");
    fs.LongTimeFormat = QStringLiteral("HH:mm:ss");
    fs.CurrencyString = QStringLiteral("\u00A4");
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 0;
    static const char* shortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* longMonths[12] = {"January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"};
    static const char* shortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* longDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 12; ++i) {
        fs.ShortMonthNames[i] = String::fromLatin1(shortMonths[i]);
        fs.LongMonthNames[i] = String::fromLatin1(longMonths[i]);
    }
    for (int i = 0; i < 7; ++i) {
        fs.ShortDayNames[i] = String::fromLatin1(shortDays[i]);
        fs.LongDayNames[i] = String::fromLatin1(longDays[i]);
    }
    return fs;
}

// Created on the first call, so it can also be used from other units' static initialisers. The
// language makes the creation thread-safe, but not later writes through the reference.
TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

// A separate record: changes made through FormatSettings do not reach it.
const TFormatSettings& InvariantFormatSettings()
{
    static const TFormatSettings settings = TFormatSettings::Invariant();
    return settings;
}
