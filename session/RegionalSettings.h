/*
 * Offers each regional value twice: a Sys accessor that forwards to the Get method of the matching
 * meaning, which does the reading. Language and country come from the locale's name in the
 * environment, while formats, separators and code page come from the C library under that locale.
 * Only the day and month names are kept, in two lists the constructor fills through
 * GetMonthsAndDayNames.
 */
#pragma once
// The workstation's regional values (number separators, names of days and months, date, time and currency
// formats), read from the process locale at every access.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TRegionalSettings : public TComponent
{
public:
    // Fills both name lists before returning, so they can be used at once.
    explicit TRegionalSettings(TComponent *AOwner);
    ~TRegionalSettings() override;

    // The two letters packed as bytes, "ro" giving 0x726F; a name shorter than two letters, such
    // as "C", gives 0.
    uint16_t SysLanguageId() const { return GetSysLanguageId(); }
    String SysLocalLanguageName() const { return GetSysLocalLanguageName(); }
    // Packed the same way from the letters after the underscore; 0 when the name has none.
    uint16_t SysCountryCode() const { return GetSysCountryCode(); }
    String SysCountryName() const { return GetSysCountryName(); }
    String SysAnsiCodePage() const { return GetSysAnsiCodePage(); }
    String SysOemCodePage() const { return GetSysOemCodePage(); }
    // Taken from the short date pattern: its first character that is not a letter, "." for
    // "dd.mm.yyyy".
    String SysDateSeparator() const { return GetSysDateSeparator(); }
    String SysTimeSeparator() const { return GetSysTimeSeparator(); }
    String SysTimeFormat() const { return GetSysTimeFormat(); }
    String SysShortDateFormat() const { return GetSysShortDateFormat(); }
    String SysLongDateFormat() const { return GetSysLongDateFormat(); }
    String SysDecimalSeparator() const { return GetSysDecimalSeparator(); }
    String SysThousandSeparator() const { return GetSysThousandSeparator(); }
    // Falls back to "2" when the locale leaves the number of digits unspecified.
    String SysDecimalDigits() const { return GetSysDecimalDigits(); }
    // Group sizes each followed by ";" and closed by "0", or just "0" when the locale has no
    // grouping.
    String SysDigitGrouping() const { return GetSysDigitGrouping(); }
    String SysCurrencySymbol() const { return GetSysCurrencySymbol(); }
    String SysCurrencyDecimalSeparator() const { return GetSysCurrencyDecimalSeparator(); }
    String SysCurrencyThousandSeparator() const { return GetSysCurrencyThousandSeparator(); }
    String SysCurrencyDecimalDigits() const { return GetSysCurrenctyDecimalDigits(); }
    // Monday first; January first. Read once, at creation.
    TStringList *SysDayNames() const { return FSysDayNames.get(); }
    // The list stays owned by this object; callers must not delete it.
    TStringList *SysMonthNames() const { return FSysMonthNames.get(); }

    uint16_t GetSysLanguageId() const;
    String GetSysLocalLanguageName() const;
    uint16_t GetSysCountryCode() const;
    String GetSysCountryName() const;
    String GetSysAnsiCodePage() const;
    String GetSysOemCodePage() const;
    String GetSysDateSeparator() const;
    String GetSysTimeSeparator() const;
    String GetSysTimeFormat() const;
    String GetSysShortDateFormat() const;
    String GetSysLongDateFormat() const;
    String GetSysDecimalSeparator() const;
    String GetSysThousandSeparator() const;
    String GetSysDecimalDigits() const;
    String GetSysDigitGrouping() const;
    String GetSysCurrencySymbol() const;
    String GetSysCurrencyDecimalSeparator() const;
    String GetSysCurrencyThousandSeparator() const;
    String GetSysCurrenctyDecimalDigits() const;

    // Empties both lists first, so a second call refreshes the names instead of appending them.
    void GetMonthsAndDayNames();

private:
    std::unique_ptr<TStringList> FSysDayNames, FSysMonthNames;
};
