/*
 * Carries words between char arrays and QString one byte per character, argv[0] included.
 */
#include "cli/Arguments.h"

namespace cli {

QStringList Words(int argc, char* argv[])
{
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLatin1(argv[i]);
    return words;
}

std::string Bytes(const QString& word) { return word.toLatin1().toStdString(); }

} // namespace cli
