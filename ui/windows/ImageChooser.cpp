/*
 * Lets the user pick one of several images by name in a modal dialog. choose builds the dialog on
 * the stack, runs it, and turns the marked row back into an entry of the vector it was given. The
 * list is measured at its current font each time the dialog is shown, and again when the font
 * changes while it is visible.
 */
#include "ui/windows/ImageChooser.h"

#include "ui_ImageChooser.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

ImageChooser::ImageChooser(const QString& archiveName, const std::vector<core::ArchiveMember>& images, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::ImageChooser>())
{
    ui_->setupUi(this);
    ui_->promptLabel->setTextFormat(Qt::PlainText); // a name is never markup
    ui_->promptLabel->setText(tr("%1 holds several cartridge images. Which one is to be read?").arg(archiveName));
    for (const core::ArchiveMember& image : images)
        ui_->imageList->addItem(QString::fromStdString(image.path));
    ui_->imageList->setCurrentRow(0);
    connect(ui_->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->imageList, &QListWidget::itemActivated, this, &QDialog::accept);
}

ImageChooser::~ImageChooser() = default;

void ImageChooser::showEvent(QShowEvent* event)
{
    // Fitted before the base class handles the event, so the dialog has its size by then.
    fitToNames();
    QDialog::showEvent(event);
}

void ImageChooser::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A hidden dialog needs no fitting here, as showEvent does it.
    if (event->type() == QEvent::FontChange && isVisible())
        fitToNames();
}

void ImageChooser::fitToNames()
{
    constexpr int MostRowsShown = 12;
    QListWidget* list = ui_->imageList;
    const QFontMetrics metrics = list->fontMetrics();
    int widest = 0;
    for (int row = 0; row < list->count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(list->item(row)->text()));
    // The frame, the item's own margins and room for a vertical scroll bar.
    const int margins = 2 * list->frameWidth() + 4 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin)
                        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + metrics.averageCharWidth();
    // Two names still get 3 rows, 7 get 7, and 40 get 12 with scrolling for the rest.
    const int rows = std::clamp(list->count(), 3, MostRowsShown);
    // sizeHintForRow gives -1 for an empty list; the font height then stands in.
    const int rowHeight = std::max(list->sizeHintForRow(0), metrics.height());
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // On the fallback screen of 1024 by 768 the list's minimum stops at 921 by 384.
    list->setMinimumSize(std::min(widest + margins, screen.width() * 9 / 10),
                         std::min(rows * rowHeight + 2 * list->frameWidth(), screen.height() / 2));
    // The prompt wraps within the width the names take, and the dialog
    // takes the height it then needs.
    layout()->activate();
    // The layout was activated first so that these hints count the list's new minimum size.
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

std::optional<std::size_t> ImageChooser::markedRow() const
{
    const int row = ui_->imageList->currentRow();
    // Qt reports -1 when no row is current, which must not reach the unsigned cast.
    if (row < 0)
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

std::optional<core::ArchiveMember> ImageChooser::choose(QWidget* parent, const QString& archiveName,
                                                        const std::vector<core::ArchiveMember>& images)
{
    ImageChooser chooser(archiveName, images, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    const std::optional<std::size_t> row = chooser.markedRow();
    // The constructor added the names in the order of images, so the row serves as the index; an
    // empty list has no row and yields nothing.
    if (!row || *row >= images.size())
        return std::nullopt;
    return images[*row];
}
