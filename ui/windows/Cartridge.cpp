#include "ui/windows/Cartridge.h"

#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui_Cartridge.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include <algorithm>

namespace {

const QString Dash = QString::fromUtf8(core::NotApplicable.data(), static_cast<qsizetype>(core::NotApplicable.size()));

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TCartridgeBox::TCartridgeBox(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TCartridgeBox>())
{
    ReportAsWindowToAssistiveTools("TCartridgeBox");
    ui_->setupUi(this);
    ui_->ByteOrder->SetWidestValue(Utf8(core::WidestByteOrderText()));
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    SizeForWholeValues();
    if (restoreGeometry(settings::CartridgeWindowGeometry()))
        placement_.MarkPlaced(); // where the user left it last time
    connect(ui_->CopyAll, &QPushButton::clicked, this, &TCartridgeBox::CopyAllClick);
    connect(ui_->FixChecksum, &QPushButton::clicked, this, &TCartridgeBox::FixChecksumClick);
    connect(&hasher_, &TImageHasher::Finished, this, &TCartridgeBox::ShowHashes);
    connect(&hasher_, &TImageHasher::Failed, this, [this](quint64 job, const QString& why) {
        if (job == hashJob_) {
            hashesWanted_ = false;
            for (const char* key : {"Md5", "Sha1", "Md5Stored", "Sha1Stored"})
                SetField(key, Dash);
            ui_->Status->setText(why);
        }
    });
}

TCartridgeBox::~TCartridgeBox()
{
    if (isVisible())
        settings::RememberCartridgeWindowGeometry(saveGeometry());
}

void TCartridgeBox::SizeForWholeValues()
{
    // The SHA-1 fields ask for the width of a SHA-1, and nothing is a
    // minimum. Both columns as wide as the wider wants: the layout shares
    // its width equally, so the values of the left column get as much room
    // as a SHA-1. At least the designed width.
    LayOutNow(this); // the hints for the fonts the controls have now
    const int left = ui_->LeftColumn->sizeHint().width();
    const int right = ui_->RightColumn->sizeHint().width();
    const QSize natural = sizeHint();
    const int wide = natural.width() - left - right + 2 * std::max(left, right);
    resize(QSize(wide, natural.height()).expandedTo(QSize(760, 0)));
}

void TCartridgeBox::ShowWindow()
{
    show();
    raise();
    activateWindow();
}

void TCartridgeBox::SizeForWholeValuesSoon()
{
    // A desktop font that came after the window was made, for the window or
    // for one kind of control (its labels): the first showing still shows
    // every value whole. Many changes at once give one sizing.
    if (placement_.Placed() || sizingSoon_)
        return;
    sizingSoon_ = true;
    QMetaObject::invokeMethod(
        this, [this] {
            sizingSoon_ = false;
            if (!placement_.Placed())
                SizeForWholeValues();
        },
        Qt::QueuedConnection);
}

bool TCartridgeBox::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::FontChange)
        SizeForWholeValuesSoon();
    return handled;
}

bool TCartridgeBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        SizeForWholeValuesSoon();
    return QWidget::eventFilter(watched, event);
}

void TCartridgeBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed once its layout has given it its size for the texts it holds,
    // before the window system shows it.
    if (!event->spontaneous())
        placement_.Shown(this);
    StartHashes();
}

void TCartridgeBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Unseen, the hashes are not worth a whole read; the next showing
    // starts them again.
    hasher_.Cancel();
    if (!event->spontaneous())
        settings::RememberCartridgeWindowGeometry(saveGeometry());
}

std::vector<TCartridgeBox::FieldBinding> TCartridgeBox::FieldBindings() const
{
    const Ui::TCartridgeBox& f = *ui_;
    return {
        {"ByteOrder", f.ByteOrder},
        {"Title", f.Title},
        {"GameCode", f.GameCode},
        {"Region", f.Region},
        {"Revision", f.Revision},
        {"ImageSize", f.ImageSize},
        {"SaveType", f.SaveType},
        {"RealTimeClock", f.RealTimeClock},
        {"RegionFree", f.RegionFree},
        {"Port1", f.Port1},
        {"Port2", f.Port2},
        {"Port3", f.Port3},
        {"Port4", f.Port4},
        {"ClockRate", f.ClockRate},
        {"BootAddress", f.BootAddress},
        {"LibraryVersion", f.LibraryVersion},
        {"BootChip", f.BootChip},
        {"CheckCodeStored", f.CheckCodeStored},
        {"CheckCodeComputed", f.CheckCodeComputed},
        {"CheckCodeState", f.CheckCodeState},
        // The hashes, from the worker.
        {"Md5", f.Md5},
        {"Sha1", f.Sha1},
        {"Md5Stored", f.Md5Stored},
        {"Sha1Stored", f.Sha1Stored},
    };
}

void TCartridgeBox::SetField(std::string_view key, const QString& value)
{
    for (const FieldBinding& binding : FieldBindings()) {
        if (binding.key == key) {
            binding.field->setText(value);
            binding.field->setCursorPosition(0); // the start of a long value in view
            return;
        }
    }
    Q_ASSERT_X(false, "TCartridgeBox::SetField", "a fact without a field");
}

void TCartridgeBox::ClearFields()
{
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setText(Dash);
    // A button that is disabled with the focus on it would hand the focus
    // on to the next field; the window keeps it instead.
    if (focusWidget() == ui_->FixChecksum)
        setFocus(Qt::OtherFocusReason);
    ui_->FixChecksum->setEnabled(false);
    ui_->FixReason->clear();
}

void TCartridgeBox::ShowFile(const std::string& path)
{
    hasher_.Cancel();
    haveImage_ = false;
    hashesWanted_ = false;
    facts_ = {};
    ClearFields();
    try {
        core::ReadCartridgeImage(path, image_);
        haveImage_ = true;
    } catch (const core::FileError& failure) {
        ui_->Status->setText(QString::fromLocal8Bit(failure.what()).replace(QStringLiteral("\n\n"), QStringLiteral(" ")));
        return;
    }
    ui_->Status->setText(PathToQt(core::FileNamePart(path)));
    ShowFacts();
    hashesWanted_ = true;
    StartHashes();
}

void TCartridgeBox::StartHashes()
{
    if (!haveImage_ || !hashesWanted_ || !isVisible())
        return;
    for (const char* key : {"Md5", "Sha1"})
        SetField(key, QStringLiteral("computing\u2026"));
    hashJob_ = hasher_.Start(image_.path, image_.order);
}

void TCartridgeBox::ShowFacts()
{
    facts_ = core::DescribeCartridge(image_);
    for (const core::CartridgeField& field : facts_.fields)
        SetField(field.key, Utf8(field.value));
    ui_->FixChecksum->setEnabled(facts_.fixable);
    ui_->FixReason->setText(facts_.fixable ? QStringLiteral("The stored check code is wrong.")
                                           : Utf8(facts_.whyNotFixable));
}

void TCartridgeBox::ShowHashes(quint64 job, const core::ImageDigests& digests)
{
    if (job != hashJob_)
        return;
    hashesWanted_ = false;
    SetField("Md5", QString::fromStdString(digests.bigEndian.md5));
    SetField("Sha1", QString::fromStdString(digests.bigEndian.sha1));
    SetField("Md5Stored", digests.asStored ? QString::fromStdString(digests.asStored->md5) : Dash);
    SetField("Sha1Stored", digests.asStored ? QString::fromStdString(digests.asStored->sha1) : Dash);
}

void TCartridgeBox::CopyAllClick()
{
    // Every line of the window as "Label: value", in the order they stand.
    QStringList lines;
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        const auto* form = qobject_cast<QFormLayout*>(group->layout());
        for (int row = 0; form && row < form->rowCount(); ++row) {
            const auto* label = form->itemAt(row, QFormLayout::LabelRole);
            const auto* value = form->itemAt(row, QFormLayout::FieldRole);
            const auto* name = label ? qobject_cast<QLabel*>(label->widget()) : nullptr;
            const auto* field = value ? qobject_cast<QLineEdit*>(value->widget()) : nullptr;
            if (name && field)
                lines << name->text().remove(QLatin1Char('&')).remove(QStringLiteral(" :")) + QStringLiteral(": ")
                        + field->text();
        }
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TCartridgeBox::FixChecksumClick()
{
    if (!haveImage_ || !facts_.fixable || !facts_.computed)
        return;
    const std::string path = image_.path;
    bool changed = false;
    std::optional<core::StoredCheckBytes> written;
    RunGuarded(this, [&] {
        try {
            written = core::WriteCheckCode(image_, *facts_.computed);
        } catch (const core::FileError& failure) {
            changed = failure.cause() == core::FileCause::ChangedSinceLoad;
            throw;
        }
    });
    if (written) {
        Q_EMIT CheckCodeWritten(path, QByteArray(reinterpret_cast<const char*>(written->data()),
                                                 static_cast<qsizetype>(written->size())));
    }
    if (written || changed)
        ShowFile(path); // what the file holds now: "matches", or the other program's bytes
}
