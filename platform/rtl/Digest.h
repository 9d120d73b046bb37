#pragma once
// Digests and MIME Base64 of text, with the bytes taken in a stated encoding.

#include "platform/rtl/Strings.h"

#include <QByteArray>

class TEncoding;

namespace platform {
// 32 hexadecimal characters, two per byte, high half-byte first; upper case unless lowerCase.
String Md5Hex(const QByteArray& bytes, bool lowerCase = false);
String Md5Hex(const String& text, const TEncoding* encoding, bool lowerCase = false);
// RFC 2045 Base64 of the text's bytes (UTF-8 when encoding is null), without line breaks.
String Base64Encode(const String& text, const TEncoding* encoding = nullptr);
// The text back; invalid Base64 raises EConvertError "Invalid Base64 text".
String Base64Decode(const String& base64, const TEncoding* encoding = nullptr);
QByteArray Base64DecodeBytes(const String& base64);
}
