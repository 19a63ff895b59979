/*
 * Paints a flat button from two pixmaps prepared in advance, one in colour and one in grey.
 * setBitmap derives both, the grey one from the already cut-out colour one, so their transparent
 * areas match. Painting picks one by the hover flag and the pressed state, and places it with the
 * same width and gap arithmetic that sizeHint uses.
 */
#include "ui/widgets/ExplorerButton.h"

#include <QEnterEvent>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

QImage WithTopLeftColourTransparent(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // A null image has no pixel to read the key colour from.
    if (image.isNull())
        return image;
    // Taken before the loop, which clears this very pixel. The comparison covers alpha as well, so
    // a pixel of the same colour but another opacity stays.
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

QImage GreyShades(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // qGray weights the channels 11, 16 and 5 out of 32, so pure red (255, 0, 0) becomes
            // 2805 / 32 = 87.
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return image;
}

ExplorerButton::ExplorerButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::TabFocus); }

void ExplorerButton::setBitmap(const QPixmap& bitmap)
{
    bitmap_ = bitmap;
    const QImage colour = WithTopLeftColourTransparent(bitmap.toImage());
    colour_ = QPixmap::fromImage(colour);
    grey_ = QPixmap::fromImage(GreyShades(colour));
    updateGeometry();
    update();
}

int ExplorerButton::captionWidth() const { return text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()); }

QPoint ExplorerButton::pictureOffset() const
{
    const int gap = colour_.isNull() || text().isEmpty() ? 0 : Spacing;
    const int contentWidth = colour_.width() + gap + captionWidth();
    // In a button 100 wide, a 16 pixel picture and a 40 pixel caption make 16 + 4 + 40 = 60, so
    // the picture starts at x = 20. When the content is wider than the button, the offset turns
    // negative and both ends are cut.
    return {(width() - contentWidth) / 2, (height() - colour_.height()) / 2};
}

QSize ExplorerButton::sizeHint() const
{
    const int gap = colour_.isNull() || text().isEmpty() ? 0 : Spacing;
    // Adds 4 pixels at each side and 3 above and below, which leaves room for the pressed shift
    // and the focus frame.
    return {colour_.width() + gap + captionWidth() + 8, std::max(colour_.height(), fontMetrics().height()) + 6};
}

bool ExplorerButton::event(QEvent* event)
{
    // A '&' in a caption registers a mnemonic with the base class; the
    // caption marks no accelerator, so such a shortcut does nothing.
    if (event->type() == QEvent::Shortcut)
        return true;
    return QAbstractButton::event(event);
}

void ExplorerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int shift = isDown() ? 1 : 0;
    const QPoint at = pictureOffset() + QPoint(shift, shift);
    if (!colour_.isNull())
        painter.drawPixmap(at, showsColour() ? colour_ : grey_);

    const int gap = colour_.isNull() || text().isEmpty() ? 0 : Spacing;
    // The caption spans the button's full height and is centred in it on its own, so its vertical
    // place does not depend on the picture's height.
    const QRect caption(at.x() + colour_.width() + gap, shift, captionWidth(), height());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());

    // The button draws no bevel; the keyboard's focus is told by the
    // style's focus frame, once the focus moved by a key.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

// Space clicks as on any button (on its release); Enter and Return at once.
// Other keys go past the button to its parent.
void ExplorerButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space: QAbstractButton::keyPressEvent(event); break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // A held key's repeats are swallowed here: they neither click again nor reach the parent.
        if (!event->isAutoRepeat())
            click();
        break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void ExplorerButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        QAbstractButton::keyReleaseEvent(event);
    else
        QWidget::keyReleaseEvent(event);
}

void ExplorerButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ExplorerButton::leaveEvent(QEvent* event)
{
    // The picture turns grey only if the button is not down; held by Space, it keeps its colours.
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
