/*
 * Converts between Qt strings and bytes, field texts through Latin-1 and paths through QFile's
 * name encoding.
 */
#include "ui/qt/TextCodec.h"

#include <QFile>

QString ToQt(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

std::string FromQt(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool IsEightBit(const QString& text)
{
    for (const QChar c : text) {
        // A character beyond U+FFFF comes as two surrogates, both above 0xFF, so it fails too.
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

QString PathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }
