/*
 * Lays out a hit and the image bytes around it as plain text, then colours the hit's bytes.
 * showHit works out a window of lines, notes where each hit byte's digits stand while it writes
 * them, and applies the highlight after setPlainText, which replaces the whole document and its
 * formatting.
 */
#include "ui/widgets/HitBytesView.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

constexpr std::uint64_t LineBytes = 16;

QString Hex(std::uint64_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

HitBytesView::HitBytesView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QSize HitBytesView::sizeHint() const
{
    // A line of bytes (offset, address, sixteen bytes, their ASCII: 84
    // characters) and the lines of a hit of a few lines, at the view's font.
    const QFontMetrics metrics(font());
    // The 84 are 8 + 1 + 8 + 2 for the two numbers and their gaps, 16 * 3 for the digits, 1 space
    // and 16 ASCII characters; two more are spare.
    const int wide = metrics.horizontalAdvance(QString(86, QLatin1Char('0'))) + verticalScrollBar()->sizeHint().width();
    const int high = metrics.lineSpacing() * static_cast<int>(2 * ContextLines + 6);
    return {wide + 2 * frameWidth() + 24, high + 2 * frameWidth() + 12};
}

void HitBytesView::showHit(std::shared_ptr<const std::vector<unsigned char>> image, const core::TextRun& hit,
                           const QString& encoding)
{
    const std::vector<unsigned char>& bytes = *image;
    const std::uint64_t size = bytes.size();
    // A hit of length 0 counts as one byte, and the end stops at the image's. With offset 0x47 and
    // length 20, hitEnd is 0x5B, the hit's lines are 4 and 5, and the window runs from 0x20 to
    // 0x80 in a large enough image.
    const std::uint64_t hitEnd = std::min(size, hit.offset + std::max<std::uint64_t>(hit.length, 1));
    const std::uint64_t firstLine = hit.offset / LineBytes;
    const std::uint64_t lastLine = std::min((hitEnd - 1) / LineBytes, firstLine + MostHitLines - 1);
    const std::uint64_t from = (firstLine > ContextLines ? firstLine - ContextLines : 0) * LineBytes;
    const std::uint64_t to = std::min(size, (lastLine + 1 + ContextLines) * LineBytes);

    QString text = tr("Offset 0x%1   Address 0x%2   %3")
                       .arg(Hex(hit.offset, 8), Hex(core::CartridgeAddress(hit.offset), 8), encoding);
    text += QLatin1Char('\n')
            + QString::fromUtf8(hit.text.data(), static_cast<qsizetype>(hit.text.size()))
                  .replace(QLatin1Char('\n'), QChar(0x21B5));
    text += QStringLiteral("\n\n");
    // Where each marked byte's two digits stand in the text.
    std::vector<std::pair<int, int>> marks;
    for (std::uint64_t line = from; line < to; line += LineBytes) {
        text += Hex(line, 8) + QLatin1Char(' ') + Hex(core::CartridgeAddress(line), 8) + QStringLiteral("  ");
        QString ascii;
        for (std::uint64_t at = line; at < line + LineBytes; ++at) {
            if (at < to) {
                if (at >= hit.offset && at < hitEnd)
                    marks.emplace_back(static_cast<int>(text.size()), 2);
                text += Hex(bytes[at], 2) + QLatin1Char(' ');
                ascii += bytes[at] >= 0x20 && bytes[at] < 0x7F ? QLatin1Char(static_cast<char>(bytes[at]))
                                                               : QLatin1Char('.');
            } else {
                // Three blanks stand for each byte past the end, so a short last line keeps its
                // ASCII column in place.
                text += QStringLiteral("   ");
            }
        }
        text += QLatin1Char(' ') + ascii + QLatin1Char('\n');
    }
    setPlainText(text);
    QTextCharFormat marked;
    marked.setBackground(palette().highlight());
    marked.setForeground(palette().highlightedText());
    // A newline in the string becomes one block separator in the document, so the string indices
    // in marks serve as cursor positions.
    QTextCursor cursor(document());
    for (const auto& [at, length] : marks) {
        cursor.setPosition(at);
        cursor.setPosition(at + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(marked);
    }
    moveCursor(QTextCursor::Start);
}
