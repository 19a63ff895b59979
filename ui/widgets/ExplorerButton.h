#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A flat button that shows a small picture left of its caption, the two
// centred together. It draws no bevel, neither under the pointer nor while
// pressed. While the pointer is away the picture is drawn in grey shades, a
// copy derived from the picture; while the pointer is over the button or it
// is pressed, in its own colours. While pressed, picture and caption move one
// pixel right and down. It clicks when the left button, pressed on it, is
// released over it. Its caption marks no accelerator, and a click does not
// give it the focus; Tab does, and Space, Enter or Return then click it. A
// focus frame shows it only once the focus moved by the keyboard.
class ExplorerButton : public QAbstractButton {
    Q_OBJECT
    // The picture; pixels of the colour of its top-left pixel are drawn
    // transparent.
    Q_PROPERTY(QPixmap bitmap READ bitmap WRITE setBitmap)

public:
    // Pixels between the picture and the caption.
    static constexpr int Spacing = 4;

    explicit ExplorerButton(QWidget* parent = nullptr);

    QPixmap bitmap() const { return bitmap_; }
    void setBitmap(const QPixmap& bitmap);

    // What is drawn now: in colour under the pointer or while pressed.
    bool showsColour() const { return hovered_ || isDown(); }
    // The picture as drawn, with the transparent colour cut out.
    const QPixmap& colourPicture() const { return colour_; }
    const QPixmap& greyPicture() const { return grey_; }
    // Where picture and caption start, at rest (not pressed).
    QPoint pictureOffset() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int captionWidth() const;

    QPixmap bitmap_;
    QPixmap colour_;
    QPixmap grey_;
    bool hovered_ = false;
};

// The picture with every pixel of its top-left pixel's colour made
// transparent.
QImage WithTopLeftColourTransparent(const QImage& picture);
// A copy in grey shades of the same lightness; transparency is kept.
QImage GreyShades(const QImage& picture);
