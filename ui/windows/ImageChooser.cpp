#include "ui/windows/ImageChooser.h"

#include "ui_ImageChooser.h"

#include <QListWidget>
#include <QPushButton>

TImageChooser::TImageChooser(const QString& archiveName, const std::vector<core::ArchiveMember>& images,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TImageChooser>())
{
    ui_->setupUi(this);
    ui_->Prompt->setTextFormat(Qt::PlainText); // a name is never markup
    ui_->Prompt->setText(tr("%1 holds several cartridge images. Which one is to be read?").arg(archiveName));
    for (const core::ArchiveMember& image : images)
        ui_->Images->addItem(QString::fromStdString(image.path));
    ui_->Images->setCurrentRow(0);
    connect(ui_->OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->Images, &QListWidget::itemActivated, this, &QDialog::accept);
}

TImageChooser::~TImageChooser() = default;

std::optional<std::size_t> TImageChooser::MarkedRow() const
{
    const int row = ui_->Images->currentRow();
    if (row < 0)
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

std::optional<core::ArchiveMember> TImageChooser::Choose(QWidget* parent, const QString& archiveName,
                                                         const std::vector<core::ArchiveMember>& images)
{
    TImageChooser chooser(archiveName, images, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    const std::optional<std::size_t> row = chooser.MarkedRow();
    if (!row || *row >= images.size())
        return std::nullopt;
    return images[*row];
}
