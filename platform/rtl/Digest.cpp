/*
 * Text goes to bytes through a TEncoding, UTF-8 without a byte-order mark when the caller passes
 * null, and the bytes then go to Qt's MD5 or Base64 code; decoding runs the same path backwards.
 */
#include "platform/rtl/Digest.h"

#include "platform/rtl/Encodings.h"
#include "platform/rtl/Exceptions.h"

#include <QCryptographicHash>

namespace platform {

String Md5Hex(const QByteArray& bytes, bool lowerCase)
{
    const String hex = String::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    return lowerCase ? hex : hex.toUpper();
}

String Md5Hex(const String& text, const TEncoding* encoding, bool lowerCase)
{
    return Md5Hex((encoding ? encoding : TEncoding::UTF8NoBOM())->GetBytes(text), lowerCase);
}

String Base64Encode(const String& text, const TEncoding* encoding)
{
    return String::fromLatin1((encoding ? encoding : TEncoding::UTF8NoBOM())->GetBytes(text).toBase64());
}

QByteArray Base64DecodeBytes(const String& base64)
{
    // line breaks and blanks are allowed between groups, as MIME writes them
    QByteArray compact;
    // Characters above 127 become '!', which is outside the Base64 alphabet, so the strict decoder
    // rejects them. Cutting them to a byte would let U+0141 pass as 'A' (0x41).
    for (QChar c : base64)
        if (c.unicode() > 32)
            compact.append(char(c.unicode() < 128 ? c.unicode() : '!'));
    auto r = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        throw EConvertError(QStringLiteral("Invalid Base64 text"));
    return *r;
}

String Base64Decode(const String& base64, const TEncoding* encoding)
{
    return (encoding ? encoding : TEncoding::UTF8NoBOM())->GetString(Base64DecodeBytes(base64));
}

}
