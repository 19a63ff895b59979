#include "ui/windows/CartridgeWindow.h"
#include "texts/FailureTexts.h"

#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "core/tasks/CheckCodeWrite.h"
#include "core/tasks/DumpRename.h"
#include "texts/CheckCodeTexts.h"
#include "texts/DatabaseTexts.h"
#include "ui/qt/ButtonPadding.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowKeys.h"
#include "ui/widgets/FitScrollArea.h"
#include "ui/widgets/WideValueField.h"
#include "ui_CartridgeWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include <algorithm>

CartridgeWindow::CartridgeWindow(DumpDatabases& databases, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::CartridgeWindow>()), databases_(databases)
{
    ReportAsWindowToAssistiveTools("CartridgeWindow");
    ui_->setupUi(this);
    // The facts (both columns and the Database group) scroll where the
    // screen is too low for them all, at a large scale factor; the status
    // line and Copy All stay in view below them.
    factsPane_ = FitScrollArea::Around(*ui_->layout, 2);
    CloseOnEscape(this);
    for (QPushButton* button : {ui_->copyAllButton, ui_->fixCheckCodeButton, ui_->renameToDatabaseNameButton})
        KeepDesignedPadding(button);
    // The labels are the ones the command line prints beside the same facts.
    for (const FieldBinding& binding : fieldBindings()) {
        for (QFormLayout* form : findChildren<QFormLayout*>()) {
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(binding.field)))
                label->setText(texts::Label(binding.fact) + QStringLiteral(" :"));
        }
    }
    ui_->byteOrder->SetWidestValue(texts::WidestByteOrderText());
    ui_->checkCodeState->SetWidestValue(texts::WidestCheckStateText());
    // The fields of a few fixed words ask for the room of the longest.
    for (const texts::Fact fact : {texts::Fact::DumpStatus, texts::Fact::DumpSaveType, texts::Fact::DumpAccessories}) {
        if (auto* field = qobject_cast<WideValueField*>(fieldOf(fact)))
            field->SetWidestValue(texts::WidestDatabaseValue(fact));
    }
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    sizeForWholeValues();
    placement_.KeepWidth(); // every value whole comes first
    connect(&placement_, &FirstShowPlacement::Lowering, this,
            [this](int height) { factsPane_->KeepWindowWithin(height); });
    // Where the user left it last time, and as high: the facts scroll in a
    // window lower than they are.
    factsPane_->KeepWindowWithin(0);
    if (restoreGeometry(settings::CartridgeWindowGeometry())) {
        placement_.MarkPlaced();
        factsPane_->KeepWindowWithin(height());
    } else {
        factsPane_->KeepWindowWithin(-1);
    }
    connect(ui_->copyAllButton, &QPushButton::clicked, this, &CartridgeWindow::copyAll);
    connect(ui_->fixCheckCodeButton, &QPushButton::clicked, this, &CartridgeWindow::fixCheckCode);
    connect(ui_->renameToDatabaseNameButton, &QPushButton::clicked, this, &CartridgeWindow::renameToDatabaseName);
    connect(&hasher_, &ImageHasher::Finished, this, &CartridgeWindow::showHashes);
    connect(&hasher_, &ImageHasher::Failed, this, [this](quint64 job, const QString& why) {
        if (job == hashJob_) {
            hashesWanted_ = false;
            for (const texts::Fact hash : {texts::Fact::Crc32, texts::Fact::Md5, texts::Fact::Sha1,
                                           texts::Fact::Md5Stored, texts::Fact::Sha1Stored})
                fieldOf(hash)->setText(texts::NotApplicable());
            showDatabase();
            setStatus(why);
        }
    });
    connect(&databases_, &DumpDatabases::Loaded, this, &CartridgeWindow::showDatabase);
    // Said once, below the name of the file being hashed.
    connect(&hasher_, &ImageHasher::CacheNotUsed, this,
            [this](const QString& why) { setStatus(ui_->status->text() + QLatin1Char('\n') + why); });
}

CartridgeWindow::~CartridgeWindow()
{
    if (isVisible())
        settings::RememberCartridgeWindowGeometry(saveGeometry());
}

void CartridgeWindow::sizeForWholeValues()
{
    // The SHA-1 fields ask for the width of a SHA-1, and nothing is a
    // minimum. Both columns as wide as the wider wants: the layout shares
    // its width equally, so the values of the left column get as much room
    // as a SHA-1. At least the designed width.
    LayOutNow(this); // the hints for the fonts the controls have now
    const int left = ui_->leftColumn->sizeHint().width();
    const int right = ui_->rightColumn->sizeHint().width();
    const QSize natural = sizeHint();
    const int wide = natural.width() - left - right + 2 * std::max(left, right);
    resize(QSize(wide, natural.height()).expandedTo(QSize(760, 0)));
}

void CartridgeWindow::showWindow()
{
    show();
    raise();
    activateWindow();
}

void CartridgeWindow::sizeForWholeValuesSoon()
{
    // A desktop font that came after the window was made, for the window or
    // for one kind of control (its labels): the first showing still shows
    // every value whole. Many changes at once give one sizing.
    if (placement_.Placed() || sizingSoon_)
        return;
    sizingSoon_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            sizingSoon_ = false;
            if (!placement_.Placed())
                sizeForWholeValues();
        },
        Qt::QueuedConnection);
}

bool CartridgeWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::FontChange)
        sizeForWholeValuesSoon();
    return handled;
}

bool CartridgeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        sizeForWholeValuesSoon();
    return QWidget::eventFilter(watched, event);
}

void CartridgeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed once its layout has given it its size for the texts it holds,
    // before the window system shows it.
    if (!event->spontaneous()) {
        keepFactsOnScreen();
        placement_.Shown(this);
    }
    startHashes();
}

void CartridgeWindow::keepFactsOnScreen()
{
    const QScreen* on = screen();
    if (!on)
        return;
    // A window that has its place already (from this run or the last)
    // keeps the height it has there.
    const QMargins frame = FrameRoom(this, placement_.Frame(this));
    const int room = on->availableGeometry().height() - frame.top() - frame.bottom();
    factsPane_->KeepWindowWithin(placement_.Placed() ? std::min(room, height()) : room);
}

void CartridgeWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A wrapped text tells its lines once it is shown at its width; the
    // window that grew to its new minimum for them stays on the screen.
    if (isVisible() && event->oldSize().isValid() && event->size().height() > event->oldSize().height()
        && event->size().height() == minimumHeight())
        KeepOnScreen(this);
}

void CartridgeWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Unseen, the hashes are not worth a whole read; the next showing
    // starts them again.
    hasher_.Cancel();
    if (!event->spontaneous())
        settings::RememberCartridgeWindowGeometry(saveGeometry());
}

std::vector<CartridgeWindow::FieldBinding> CartridgeWindow::fieldBindings() const
{
    using texts::Fact;
    const Ui::CartridgeWindow& f = *ui_;
    return {
        {Fact::ByteOrder, f.byteOrder},
        {Fact::Title, f.title},
        {Fact::GameCode, f.gameCode},
        {Fact::Region, f.region},
        {Fact::Revision, f.revision},
        {Fact::ImageSize, f.imageSize},
        {Fact::SaveType, f.saveType},
        {Fact::RealTimeClock, f.realTimeClock},
        {Fact::RegionFree, f.regionFree},
        {Fact::Port1, f.port1},
        {Fact::Port2, f.port2},
        {Fact::Port3, f.port3},
        {Fact::Port4, f.port4},
        {Fact::ClockRate, f.clockRate},
        {Fact::BootAddress, f.bootAddress},
        {Fact::LibraryVersion, f.libraryVersion},
        {Fact::BootChip, f.bootChip},
        {Fact::CheckCodeStored, f.checkCodeStored},
        {Fact::CheckCodeComputed, f.checkCodeComputed},
        {Fact::CheckCodeState, f.checkCodeState},
        // The hashes, from the worker.
        {Fact::Crc32, f.crc32},
        {Fact::Md5, f.md5},
        {Fact::Sha1, f.sha1},
        {Fact::Md5Stored, f.md5Stored},
        {Fact::Sha1Stored, f.sha1Stored},
        // What the databases say, once the hashes are there.
        {Fact::DumpName, f.dumpName},
        {Fact::DumpStatus, f.dumpStatus},
        {Fact::DumpSaveType, f.dumpSaveType},
        {Fact::DumpPlayers, f.dumpPlayers},
        {Fact::DumpAccessories, f.dumpAccessories},
        {Fact::DumpSource, f.dumpSource},
    };
}

QLineEdit* CartridgeWindow::fieldOf(texts::Fact fact) const
{
    for (const FieldBinding& binding : fieldBindings()) {
        if (binding.fact == fact)
            return binding.field;
    }
    return nullptr;
}

void CartridgeWindow::showLines(const std::vector<texts::Line>& lines)
{
    for (const texts::Line& line : lines) {
        if (QLineEdit* field = fieldOf(line.fact)) {
            field->setText(line.value);
            field->setCursorPosition(0); // the start of a long value in view
        }
    }
}

void CartridgeWindow::clearFields()
{
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setText(texts::NotApplicable());
    // A button that is disabled with the focus on it would hand the focus
    // on to the next field; the window keeps it instead.
    if (focusWidget() == ui_->fixCheckCodeButton || focusWidget() == ui_->renameToDatabaseNameButton)
        setFocus(Qt::OtherFocusReason);
    ui_->fixCheckCodeButton->setEnabled(false);
    ui_->fixReason->clear();
    ui_->renameToDatabaseNameButton->setEnabled(false);
    ui_->renameReason->clear();
}

void CartridgeWindow::showFile(const std::string& path) { showImage(core::FileLocation(path)); }

namespace {

// A failure's message on the one status line.
QString StatusText(const core::FileError& failure)
{
    return texts::FailureMessage(failure).replace(QStringLiteral("\n\n"), QStringLiteral(" "));
}

// The file's name, and the image's inside the archive: "set.zip » game.z64".
QString ShownName(const core::ImageLocation& image)
{
    const QString file = PathToQt(core::FileNamePart(image.path));
    return image.member ? file + QStringLiteral(" \u00BB ") + QString::fromStdString(image.member->path) : file;
}

} // namespace

void CartridgeWindow::showImage(const core::ImageLocation& image, const std::optional<core::FileError>& noImage)
{
    forget(image);
    try {
        core::ReadCartridgeImage(image, image_);
    } catch (const core::FileError& failure) {
        setStatus(StatusText(failure));
        return;
    }
    showReadImage(noImage);
}

void CartridgeWindow::showRead(const core::ImageLocation& image, core::CartridgeImage read)
{
    forget(image);
    image_ = std::move(read);
    showReadImage(std::nullopt);
}

void CartridgeWindow::showUnread(const core::ImageLocation& image, const core::FileError& failure)
{
    forget(image);
    setStatus(StatusText(failure));
}

void CartridgeWindow::forget(const core::ImageLocation& image)
{
    hasher_.Cancel();
    haveImage_ = false;
    hashesWanted_ = false;
    hashes_.reset();
    matches_.clear();
    matchedIn_.reset();
    facts_ = {};
    clearFields();
    shown_ = image;
}

void CartridgeWindow::showReadImage(const std::optional<core::FileError>& noImage)
{
    haveImage_ = true;
    setStatus(noImage ? StatusText(*noImage) : ShownName(shown_));
    showFacts();
    hashesWanted_ = true;
    startHashes();
}

void CartridgeWindow::setStatus(const QString& text)
{
    // A long message (an archive's names the archive and the file inside
    // it) wraps in the status line; the window grows down to show it whole.
    ui_->status->setText(text);
    if (!layout()->hasHeightForWidth())
        return;
    LayOutNow(this);
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void CartridgeWindow::startHashes()
{
    if (!haveImage_ || !hashesWanted_ || !isVisible())
        return;
    for (const texts::Fact hash : {texts::Fact::Crc32, texts::Fact::Md5, texts::Fact::Sha1})
        fieldOf(hash)->setText(texts::Computing());
    hashJob_ = hasher_.Start(shown_, image_.order);
    showDatabase();
}

void CartridgeWindow::showFacts()
{
    facts_ = core::DescribeCartridge(image_);
    showLines(texts::FactLines(facts_));
    ui_->fixCheckCodeButton->setEnabled(facts_.fixable);
    ui_->fixReason->setText(texts::FixReason(facts_));
}

void CartridgeWindow::showHashes(quint64 job, const core::ImageHashes& hashes)
{
    if (job != hashJob_)
        return;
    hashesWanted_ = false;
    hashes_ = hashes;
    showLines(texts::HashLines(hashes));
    showDatabase();
}

void CartridgeWindow::showDatabase()
{
    if (!haveImage_)
        return;
    const auto current = databases_.Current();
    if (!hashes_ || !current) {
        // The answer needs both; "computing…" while the hashes are on their way.
        const bool coming = hashesWanted_ && isVisible();
        showLines(
            texts::DatabaseLinesWithout(coming || (hashes_ && !current) ? texts::Computing() : texts::NotApplicable()));
        if (focusWidget() == ui_->renameToDatabaseNameButton)
            setFocus(Qt::OtherFocusReason);
        ui_->renameToDatabaseNameButton->setEnabled(false);
        ui_->renameReason->clear();
        return;
    }
    matchedIn_ = current;
    matches_ = current->index.Match(*hashes_);
    showLines(texts::DatabaseLines(matches_));
    std::optional<core::RenamePlan> plan;
    if (!matches_.empty())
        plan = core::PlanRename(image_, matches_.front().entry->name);
    const bool renamable = plan && plan->usable && !plan->already && !plan->insideArchive;
    if (!renamable && focusWidget() == ui_->renameToDatabaseNameButton)
        setFocus(Qt::OtherFocusReason);
    ui_->renameToDatabaseNameButton->setEnabled(renamable);
    ui_->renameReason->setText(texts::RenameReason(plan));
}

void CartridgeWindow::copyAll()
{
    // Every line of the window as "Label: value", in the order they stand.
    QStringList lines;
    for (const QFormLayout* form : findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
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

void CartridgeWindow::fixCheckCode()
{
    if (!haveImage_ || !facts_.fixable)
        return;
    const core::ImageLocation shown = shown_;
    bool changed = false;
    std::optional<core::OwnWrite> written;
    RunGuarded(this, [&] {
        try {
            written = core::WriteCheckCode(image_);
        } catch (const core::FileError& failure) {
            changed = failure.cause() == core::FileCause::ChangedSinceLoad;
            throw;
        }
    });
    if (written)
        Q_EMIT checkCodeWritten(*written);
    if (written || changed)
        showImage(shown); // what the file holds now: "matches", or the other program's bytes
}

void CartridgeWindow::renameToDatabaseName()
{
    if (!haveImage_ || matches_.empty())
        return;
    const std::string path = image_.path;
    const std::string name = matches_.front().entry->name; // the group's own answer, whatever loads meanwhile
    bool changed = false;
    std::optional<core::Renamed> renamed;
    RunGuarded(this, [&] {
        try {
            renamed = core::RenameToDatabaseName(image_, name);
        } catch (const core::FileError& failure) {
            changed = failure.cause() == core::FileCause::ChangedSinceLoad;
            throw;
        }
    });
    if (renamed && renamed->renamed) {
        // The browser selects the new name, which loads it here too; where
        // it cannot (a name its list does not show), the window shows it.
        Q_EMIT fileRenamed(renamed->path);
        if (image_.path != renamed->path)
            showFile(renamed->path);
    } else if (changed) {
        showFile(path); // what is there now
    }
}
