#pragma once
// Session switches of the special units of measure.

// Special units are not asked while set (a command completing many lines' recipes sets it).
extern bool g_SkipCereUM1;
