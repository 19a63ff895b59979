#include "ui/windows/Cartridge.h"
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
#include "ui_Cartridge.h"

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

TCartridgeBox::TCartridgeBox(TDumpDatabases& databases, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TCartridgeBox>())
    , databases_(databases)
{
    ReportAsWindowToAssistiveTools("TCartridgeBox");
    ui_->setupUi(this);
    // The facts (both columns and the Database group) scroll where the
    // screen is too low for them all, at a large scale factor; the status
    // line and Copy All stay in view below them.
    factsPane_ = TFitScrollArea::Around(*ui_->Layout, 2);
    CloseOnEscape(this);
    for (QPushButton* button : {ui_->CopyAll, ui_->FixChecksum, ui_->RenameToDatabaseName})
        KeepDesignedPadding(button);
    // The labels are the ones the command line prints beside the same facts.
    for (const FieldBinding& binding : FieldBindings()) {
        for (QFormLayout* form : findChildren<QFormLayout*>()) {
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(binding.field)))
                label->setText(texts::Label(binding.fact) + QStringLiteral(" :"));
        }
    }
    ui_->ByteOrder->SetWidestValue(texts::WidestByteOrderText());
    ui_->CheckCodeState->SetWidestValue(texts::WidestCheckStateText());
    // The fields of a few fixed words ask for the room of the longest.
    for (const texts::Fact fact : {texts::Fact::DumpStatus, texts::Fact::DumpSaveType, texts::Fact::DumpAccessories}) {
        if (auto* field = qobject_cast<TWideValueField*>(FieldOf(fact)))
            field->SetWidestValue(texts::WidestDatabaseValue(fact));
    }
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    SizeForWholeValues();
    placement_.KeepWidth(); // every value whole comes first
    connect(&placement_, &TFirstShowPlacement::Lowering, this,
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
    connect(ui_->CopyAll, &QPushButton::clicked, this, &TCartridgeBox::CopyAllClick);
    connect(ui_->FixChecksum, &QPushButton::clicked, this, &TCartridgeBox::FixChecksumClick);
    connect(ui_->RenameToDatabaseName, &QPushButton::clicked, this, &TCartridgeBox::RenameToDatabaseNameClick);
    connect(&hasher_, &TImageHasher::Finished, this, &TCartridgeBox::ShowHashes);
    connect(&hasher_, &TImageHasher::Failed, this, [this](quint64 job, const QString& why) {
        if (job == hashJob_) {
            hashesWanted_ = false;
            for (const texts::Fact hash : {texts::Fact::Crc32, texts::Fact::Md5, texts::Fact::Sha1,
                                           texts::Fact::Md5Stored, texts::Fact::Sha1Stored})
                FieldOf(hash)->setText(texts::NotApplicable());
            ShowDatabase();
            SetStatus(why);
        }
    });
    connect(&databases_, &TDumpDatabases::Loaded, this, &TCartridgeBox::ShowDatabase);
    // Said once, below the name of the file being hashed.
    connect(&hasher_, &TImageHasher::CacheNotUsed, this,
            [this](const QString& why) { SetStatus(ui_->Status->text() + QLatin1Char('\n') + why); });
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
    if (!event->spontaneous()) {
        KeepFactsOnScreen();
        placement_.Shown(this);
    }
    StartHashes();
}

void TCartridgeBox::KeepFactsOnScreen()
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

void TCartridgeBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A wrapped text tells its lines once it is shown at its width; the
    // window that grew to its new minimum for them stays on the screen.
    if (isVisible() && event->oldSize().isValid() && event->size().height() > event->oldSize().height()
        && event->size().height() == minimumHeight())
        KeepOnScreen(this);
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
    using texts::Fact;
    const Ui::TCartridgeBox& f = *ui_;
    return {
        {Fact::ByteOrder, f.ByteOrder},
        {Fact::Title, f.Title},
        {Fact::GameCode, f.GameCode},
        {Fact::Region, f.Region},
        {Fact::Revision, f.Revision},
        {Fact::ImageSize, f.ImageSize},
        {Fact::SaveType, f.SaveType},
        {Fact::RealTimeClock, f.RealTimeClock},
        {Fact::RegionFree, f.RegionFree},
        {Fact::Port1, f.Port1},
        {Fact::Port2, f.Port2},
        {Fact::Port3, f.Port3},
        {Fact::Port4, f.Port4},
        {Fact::ClockRate, f.ClockRate},
        {Fact::BootAddress, f.BootAddress},
        {Fact::LibraryVersion, f.LibraryVersion},
        {Fact::BootChip, f.BootChip},
        {Fact::CheckCodeStored, f.CheckCodeStored},
        {Fact::CheckCodeComputed, f.CheckCodeComputed},
        {Fact::CheckCodeState, f.CheckCodeState},
        // The hashes, from the worker.
        {Fact::Crc32, f.Crc32},
        {Fact::Md5, f.Md5},
        {Fact::Sha1, f.Sha1},
        {Fact::Md5Stored, f.Md5Stored},
        {Fact::Sha1Stored, f.Sha1Stored},
        // What the databases say, once the hashes are there.
        {Fact::DumpName, f.DumpName},
        {Fact::DumpStatus, f.DumpStatus},
        {Fact::DumpSaveType, f.DumpSaveType},
        {Fact::DumpPlayers, f.DumpPlayers},
        {Fact::DumpAccessories, f.DumpAccessories},
        {Fact::DumpSource, f.DumpSource},
    };
}

QLineEdit* TCartridgeBox::FieldOf(texts::Fact fact) const
{
    for (const FieldBinding& binding : FieldBindings()) {
        if (binding.fact == fact)
            return binding.field;
    }
    return nullptr;
}

void TCartridgeBox::ShowLines(const std::vector<texts::Line>& lines)
{
    for (const texts::Line& line : lines) {
        if (QLineEdit* field = FieldOf(line.fact)) {
            field->setText(line.value);
            field->setCursorPosition(0); // the start of a long value in view
        }
    }
}

void TCartridgeBox::ClearFields()
{
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setText(texts::NotApplicable());
    // A button that is disabled with the focus on it would hand the focus
    // on to the next field; the window keeps it instead.
    if (focusWidget() == ui_->FixChecksum || focusWidget() == ui_->RenameToDatabaseName)
        setFocus(Qt::OtherFocusReason);
    ui_->FixChecksum->setEnabled(false);
    ui_->FixReason->clear();
    ui_->RenameToDatabaseName->setEnabled(false);
    ui_->RenameReason->clear();
}

void TCartridgeBox::ShowFile(const std::string& path)
{
    ShowImage(core::FileLocation(path));
}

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

void TCartridgeBox::ShowImage(const core::ImageLocation& image, const std::optional<core::FileError>& noImage)
{
    Forget(image);
    try {
        core::ReadCartridgeImage(image, image_);
    } catch (const core::FileError& failure) {
        SetStatus(StatusText(failure));
        return;
    }
    ShowReadImage(noImage);
}

void TCartridgeBox::ShowRead(const core::ImageLocation& image, core::CartridgeImage read)
{
    Forget(image);
    image_ = std::move(read);
    ShowReadImage(std::nullopt);
}

void TCartridgeBox::ShowUnread(const core::ImageLocation& image, const core::FileError& failure)
{
    Forget(image);
    SetStatus(StatusText(failure));
}

void TCartridgeBox::Forget(const core::ImageLocation& image)
{
    hasher_.Cancel();
    haveImage_ = false;
    hashesWanted_ = false;
    hashes_.reset();
    matches_.clear();
    matchedIn_.reset();
    facts_ = {};
    ClearFields();
    shown_ = image;
}

void TCartridgeBox::ShowReadImage(const std::optional<core::FileError>& noImage)
{
    haveImage_ = true;
    SetStatus(noImage ? StatusText(*noImage) : ShownName(shown_));
    ShowFacts();
    hashesWanted_ = true;
    StartHashes();
}

void TCartridgeBox::SetStatus(const QString& text)
{
    // A long message (an archive's names the archive and the file inside
    // it) wraps in the status line; the window grows down to show it whole.
    ui_->Status->setText(text);
    if (!layout()->hasHeightForWidth())
        return;
    LayOutNow(this);
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void TCartridgeBox::StartHashes()
{
    if (!haveImage_ || !hashesWanted_ || !isVisible())
        return;
    for (const texts::Fact hash : {texts::Fact::Crc32, texts::Fact::Md5, texts::Fact::Sha1})
        FieldOf(hash)->setText(texts::Computing());
    hashJob_ = hasher_.Start(shown_, image_.order);
    ShowDatabase();
}

void TCartridgeBox::ShowFacts()
{
    facts_ = core::DescribeCartridge(image_);
    ShowLines(texts::FactLines(facts_));
    ui_->FixChecksum->setEnabled(facts_.fixable);
    ui_->FixReason->setText(texts::FixReason(facts_));
}

void TCartridgeBox::ShowHashes(quint64 job, const core::ImageHashes& hashes)
{
    if (job != hashJob_)
        return;
    hashesWanted_ = false;
    hashes_ = hashes;
    ShowLines(texts::HashLines(hashes));
    ShowDatabase();
}

void TCartridgeBox::ShowDatabase()
{
    if (!haveImage_)
        return;
    const auto current = databases_.Current();
    if (!hashes_ || !current) {
        // The answer needs both; "computing…" while the hashes are on their way.
        const bool coming = hashesWanted_ && isVisible();
        ShowLines(texts::DatabaseLinesWithout(coming || (hashes_ && !current) ? texts::Computing() : texts::NotApplicable()));
        if (focusWidget() == ui_->RenameToDatabaseName)
            setFocus(Qt::OtherFocusReason);
        ui_->RenameToDatabaseName->setEnabled(false);
        ui_->RenameReason->clear();
        return;
    }
    matchedIn_ = current;
    matches_ = current->index.Match(*hashes_);
    ShowLines(texts::DatabaseLines(matches_));
    std::optional<core::RenamePlan> plan;
    if (!matches_.empty())
        plan = core::PlanRename(image_, matches_.front().entry->name);
    const bool renamable = plan && plan->usable && !plan->already && !plan->insideArchive;
    if (!renamable && focusWidget() == ui_->RenameToDatabaseName)
        setFocus(Qt::OtherFocusReason);
    ui_->RenameToDatabaseName->setEnabled(renamable);
    ui_->RenameReason->setText(texts::RenameReason(plan));
}

void TCartridgeBox::CopyAllClick()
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

void TCartridgeBox::FixChecksumClick()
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
        Q_EMIT CheckCodeWritten(*written);
    if (written || changed)
        ShowImage(shown); // what the file holds now: "matches", or the other program's bytes
}

void TCartridgeBox::RenameToDatabaseNameClick()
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
        Q_EMIT Renamed(renamed->path);
        if (image_.path != renamed->path)
            ShowFile(renamed->path);
    } else if (changed) {
        ShowFile(path); // what is there now
    }
}
