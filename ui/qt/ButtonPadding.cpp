/*
 * An event filter owned by the button works out a minimum width when it is made and again at each
 * font, style or polish event the button gets. It sets nothing but that minimum width.
 */
#include "ui/qt/ButtonPadding.h"

#include "ui/qt/AppLook.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace {

class PaddingKeeper : public QObject {
public:
    explicit PaddingKeeper(QPushButton* button) : QObject(button), button_(button)
    {
        button->installEventFilter(this);
        Fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == button_ && (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::Polish))
            Fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void Fit()
    {
        const QString caption = button_->text();
        const int designed = QFontMetrics(DesignedFont()).size(Qt::TextShowMnemonic, caption).width();
        const int now = button_->fontMetrics().size(Qt::TextShowMnemonic, caption).width();
        // Without a caption there is no ratio to take, and the division below would be by zero;
        // the minimum width stays as it was.
        if (caption.isEmpty() || designed <= 0)
            return;
        QStyleOptionButton option;
        option.initFrom(button_);
        option.text = caption;
        if (button_->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QSize text(designed, QFontMetrics(DesignedFont()).height());
        const int styled = button_->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button_).width();
        // With a caption 40 pixels wide as designed and 60 now, a styled width of 80 becomes 80 *
        // 60 / 40 = 120; fractions round up.
        button_->setMinimumWidth(static_cast<int>(std::ceil(styled * static_cast<double>(now) / designed)));
    }

    QPushButton* button_;
};

} // namespace

void KeepDesignedPadding(QPushButton* button) { new PaddingKeeper(button); }
