/*
 * Writes the numbers and codes of a cartridge header as text, in one fixed form wherever they
 * appear. Digits, commas and hex are put together by hand or by plain number formatting, so they
 * do not change with the user's locale; the words in SizeText are translated. HexDigits serves the
 * other functions that write hex.
 */
#include "texts/FactFormats.h"

#include "texts/CartridgeNames.h"

#include <QCoreApplication>

namespace texts {

namespace {

// Pads with zeros up to the given width but does not cut a larger value, so callers pass a width
// that holds their type: 8 digits for 32 bits, 2 for a byte.
QString HexDigits(std::uint64_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString Thousands(std::uint64_t value)
{
    const QString digits = QString::number(value);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 8388608,
        // with 7 digits, that is before index 1 (6 left) and index 4 (3 left), giving 8,388,608.
        // The test for i > 0 keeps 388608 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    return grouped;
}

// The prefix is added after the digits are put in capitals, so its x stays small.
QString Hex32(std::uint32_t value) { return QStringLiteral("0x") + HexDigits(value, 8); }

QString PairText(core::CheckPair pair)
{
    return HexDigits(pair.first, 8) + QLatin1Char(' ') + HexDigits(pair.second, 8);
}

QString CodeCharacters(const unsigned char* bytes, std::size_t count)
{
    QString text;
    for (std::size_t i = 0; i < count; ++i) {
        // The upper bound leaves out 0x7F, a control character, which is written as \x7F.
        if (bytes[i] >= 0x20 && bytes[i] < 0x7F)
            text += QLatin1Char(static_cast<char>(bytes[i]));
        else
            text += QStringLiteral("\\x") + HexDigits(bytes[i], 2);
    }
    return text;
}

QString LibraryVersionText(const std::array<unsigned char, 4>& bytes)
{
    // The third byte holds the release as two decimal digits: 0x14 is 20, so 20 / 10 gives 2 and
    // 20 % 10 gives 0, and with 'K' the text is 2.0K. The range 10 to 99 keeps the first part a
    // single digit other than zero.
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] >= 10 && bytes[2] <= 99 && bytes[3] >= 'A' && bytes[3] <= 'Z')
        return QStringLiteral("%1.%2%3")
            .arg(bytes[2] / 10)
            .arg(bytes[2] % 10)
            .arg(QLatin1Char(static_cast<char>(bytes[3])));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(HexDigits(bytes[0], 2), HexDigits(bytes[1], 2), HexDigits(bytes[2], 2), HexDigits(bytes[3], 2));
}

QString SizeText(std::uint64_t size)
{
    // One Mbit is 1,048,576 bits, or 131,072 bytes. 8,388,608 bytes divide evenly and read "64";
    // 100,000 bytes do not and read "0.76".
    constexpr std::uint64_t BytesPerMbit = 131072;
    const QString mbit = size % BytesPerMbit == 0 ? QString::number(size / BytesPerMbit)
                                                  : QString::number(static_cast<double>(size) / BytesPerMbit, 'f', 2);
    return (size == 1 ? Translated(QT_TRANSLATE_NOOP("Cartridge", "%1 byte (%2 Mbit)"))
                      : Translated(QT_TRANSLATE_NOOP("Cartridge", "%1 bytes (%2 Mbit)")))
        .arg(Thousands(size), mbit);
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace texts
