/*
 * Runs the window that applies a list of patches to an image, or makes a patch from an original
 * and a modified image. A click gathers the fields into a job, settles whether an existing output
 * may be replaced, and hands the work to Start, which runs it on worker_. The worker touches no
 * widget: progress and result lines go back as queued calls that run on the window's own thread.
 * Typing, browsing and dropping all end in the same fields and patch list, whose change signals
 * renew the proposed output names and the buttons.
 */
#include "ui/windows/PatchWindow.h"
#include "texts/FailureTexts.h"

#include "core/database/DatabaseFiles.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "core/patch/HeldImage.h"
#include "core/patch/PatchError.h"
#include "texts/PatchTexts.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/FileDrop.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowKeys.h"
#include "ui_PatchWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>

#include <sys/stat.h>

namespace {

// How often at most the worker's progress reaches the window.
constexpr qint64 ProgressIntervalMs = 30;
// The path a field shows whole, in average characters; the lines the list
// of patches and the results show at least.
constexpr int FieldCharacters = 60;
constexpr int PatchLines = 4;
constexpr int ResultLines = 9;
// Where a patch's full path is kept in its entry, which shows its name.
constexpr int PathRole = Qt::UserRole;

// Uses lstat, so a symbolic link counts as existing even when its target is gone. A path that
// cannot be examined counts as absent.
bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The local files a drop brings, all of them, in their order.
QStringList DroppedFiles(const QMimeData* data)
{
    // Folders and remote URLs are left out. An empty list is what the drag and drop handlers take
    // as a reason to refuse, and missing mime data gives the same.
    QStringList files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    }
    return files;
}

QString Shown(const std::string& name) { return PathToQt(name); }

QString FilePart(const std::string& path) { return PathToQt(core::FileNamePart(path)); }

// A failure as the results show it: the file it is about, then why.
QString FailureLine(const std::exception& failure)
{
    // The kinds that can name a file are tried first; what is neither a patch nor a file error
    // gets its cause alone.
    if (const auto* patch = dynamic_cast<const core::PatchError*>(&failure))
        return FilePart(patch->patchName()) + QStringLiteral(": ") + texts::PatchFailureText(*patch);
    if (const auto* file = dynamic_cast<const core::FileError*>(&failure)) {
        const QString cause = texts::FileCauseText(file->cause(), file->systemCode());
        // A file error without a name would leave a bare colon in front, so then the cause stands
        // by itself.
        return file->fileName().empty() ? cause : Shown(file->fileName()) + QStringLiteral(": ") + cause;
    }
    return texts::FailureCause(failure);
}

} // namespace

// Puts a proposed name into the field, unless the user has typed one there. The text is remembered
// in shown, so that the next call can tell its own proposal from an edit.
void PatchWindow::Proposal::Offer(const QString& path)
{
    if (!Kept())
        return;
    shown = path;
    field->setText(path);
}

// True while the field is empty or still holds the last proposal. After a proposal of a.z64 edited
// to b.z64, later offers are ignored; clearing the field lets them in again.
bool PatchWindow::Proposal::Kept() const { return field->text().isEmpty() || field->text() == shown; }

PatchWindow::PatchWindow(DumpDatabases& databases, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMaximizeButtonHint),
      ui_(std::make_unique<Ui::PatchWindow>()), databases_(databases)
{
    ui_->setupUi(this);
    // Offer and Kept use field without a check, so both proposals get theirs before any signal is
    // connected that may lead to them.
    output_.field = ui_->outputField;
    patchFile_.field = ui_->patchFileField;
    // A file dropped on a field names it; the fields would take its URL as text.
    for (QWidget* field : {static_cast<QWidget*>(ui_->imageField), static_cast<QWidget*>(ui_->outputField),
                           static_cast<QWidget*>(ui_->originalField), static_cast<QWidget*>(ui_->modifiedField),
                           static_cast<QWidget*>(ui_->patchFileField), ui_->patchList->viewport()})
        field->installEventFilter(this);

    connect(ui_->applyButton, &QPushButton::clicked, this, &PatchWindow::ApplyClick);
    connect(ui_->makeButton, &QPushButton::clicked, this, &PatchWindow::MakeClick);
    // Escape closes the window as the other tool windows close, but not
    // while a patch is applied or made: its result lines would go unseen.
    StopOrCloseOnEscape(this, [this] { return Busy(); });
    connect(ui_->imageBrowse, &QPushButton::clicked, this,
            [this] { Browse(ui_->imageField, tr("The image to patch"), false); });
    connect(ui_->outputBrowse, &QPushButton::clicked, this,
            [this] { Browse(ui_->outputField, tr("Write the patched image to"), true); });
    connect(ui_->originalBrowse, &QPushButton::clicked, this,
            [this] { Browse(ui_->originalField, tr("The original image"), false); });
    connect(ui_->modifiedBrowse, &QPushButton::clicked, this,
            [this] { Browse(ui_->modifiedField, tr("The modified image"), false); });
    connect(ui_->patchFileBrowse, &QPushButton::clicked, this,
            [this] { Browse(ui_->patchFileField, tr("Write the patch to"), true); });
    connect(ui_->addPatch, &QPushButton::clicked, this, [this] {
        AddPatches(QFileDialog::getOpenFileNames(
            this, tr("Patches to apply"), QString(),
            tr("Patches (*.ips *.ups *.bps *.xdelta *.vcdiff *.delta *.aps);;All files (*)")));
    });
    // Deleting an item also takes it out of its list, and with no current entry the pointer is
    // null and nothing happens. The output is proposed again because its name follows the last
    // patch.
    connect(ui_->removePatch, &QPushButton::clicked, this, [this] {
        delete ui_->patchList->currentItem();
        ProposeOutput();
    });
    // Moves the current entry by one place and keeps it current, so that repeated clicks carry the
    // same patch on. A move past either end is refused: row 0 with by -1 gives -1.
    const auto move = [this](int by) {
        const int row = ui_->patchList->currentRow();
        if (row < 0 || row + by < 0 || row + by >= ui_->patchList->count())
            return;
        // takeItem hands the entry over without deleting it, and insertItem gives it back to the
        // list. The target row holds in the shortened list too: of three entries, row 1 moved down
        // goes in at 2, the end of the two left.
        QListWidgetItem* item = ui_->patchList->takeItem(row);
        ui_->patchList->insertItem(row + by, item);
        ui_->patchList->setCurrentRow(row + by);
        ProposeOutput();
    };
    // The lambda is captured by copy, as the local one is gone when the constructor returns.
    connect(ui_->movePatchUp, &QPushButton::clicked, this, [move] { move(-1); });
    connect(ui_->movePatchDown, &QPushButton::clicked, this, [move] { move(1); });
    connect(ui_->patchList, &QListWidget::currentRowChanged, this, &PatchWindow::UpdateButtons);
    connect(ui_->imageField, &QLineEdit::textChanged, this, [this] {
        ProposeOutput();
        UpdateButtons();
    });
    connect(ui_->writeAsBox, &QComboBox::currentIndexChanged, this, &PatchWindow::ProposeOutput);
    connect(ui_->modifiedField, &QLineEdit::textChanged, this, &PatchWindow::ProposePatchFile);
    connect(ui_->formatBox, &QComboBox::currentIndexChanged, this, &PatchWindow::ProposePatchFile);
    for (QLineEdit* field : {ui_->outputField, ui_->originalField, ui_->modifiedField, ui_->patchFileField})
        connect(field, &QLineEdit::textChanged, this, &PatchWindow::UpdateButtons);
    // No signal has fired yet, so the buttons' first state and the first sizes are set by hand.
    UpdateButtons();
    FitToFont();
}

bool PatchWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::FontChange)
        FitToFont();
    return handled;
}

// Sets minimum sizes from the current fonts, at construction and again on each font change. With
// an average character of 7 pixels a path field gets at least 60 * 7 = 420 pixels.
void PatchWindow::FitToFont()
{
    for (QLineEdit* field :
         {ui_->imageField, ui_->outputField, ui_->originalField, ui_->modifiedField, ui_->patchFileField})
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * FieldCharacters);
    const auto linesHigh = [](QAbstractScrollArea* area, int lines) {
        const int frame = 2 * area->frameWidth();
        // Lines, the frame on both sides, and 8 pixels more: 4 lines of 16 pixels with a frame of
        // 1 make 64 + 2 + 8 = 74.
        area->setMinimumHeight(lines * area->fontMetrics().lineSpacing() + frame + 8);
    };
    linesHigh(ui_->patchList, PatchLines);
    linesHigh(ui_->resultView, ResultLines);
    // Once the window has been placed, its size is no longer reset here; only the minimums follow
    // the font.
    if (placement_.Placed())
        return;
    resize(minimumSizeHint());
}

// The worker's closures hold this window and use its members through it, so the thread has to be
// over before those are destroyed. Destroying the window during a run therefore waits for the
// run's end.
PatchWindow::~PatchWindow()
{
    // A run ends on its own, within the bounds of its files.
    worker_.Join();
}

// Brings the window to the front in any case, but takes the image over only when there is one and
// no run is on; otherwise the fields stay as they are.
void PatchWindow::ShowFor(const core::ImageLocation& image)
{
    if (!image.path.empty() && !Busy())
        SetImage(image);
    show();
    raise();
    activateWindow();
}

void PatchWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored, and
    // is not reported to placement_.
    if (!event->spontaneous())
        placement_.Shown(this);
}

void PatchWindow::SetImage(const core::ImageLocation& image)
{
    // Assigned before the field's text: setText fires textChanged, and ProposeOutput then looks
    // image_ up through LocationIn.
    image_ = image;
    imageShown_ = Shown(core::NameOf(image));
    ui_->imageField->setText(imageShown_);
    // The image is the original of a patch to make, until another is named.
    if (ui_->originalField->text().isEmpty()) {
        // Filled in only while the field is empty, so a later image does not take the place of the
        // original already named.
        original_ = image;
        ui_->originalField->setText(imageShown_);
    }
}

// Turns a field's text back into a location. While the text is just what the known location shows,
// that location is returned whole, including a place inside an archive; any edit makes the text an
// ordinary file path.
core::ImageLocation PatchWindow::LocationIn(const QLineEdit* field, const core::ImageLocation& known) const
{
    if (!known.path.empty() && field->text() == Shown(core::NameOf(known)))
        return known;
    return core::FileLocation(PathFromQt(field->text()));
}

// Depends on the order of the entries in writeAsBox. The first entry, or none selected, gives no
// order, and ProposeOutput then goes by the order the image is stored in.
std::optional<core::ByteOrder> PatchWindow::WriteAs() const
{
    switch (ui_->writeAsBox->currentIndex()) {
    case 1: return core::ByteOrder::BigEndian;
    case 2: return core::ByteOrder::ByteSwapped;
    case 3: return core::ByteOrder::LittleEndian;
    default: return std::nullopt;
    }
}

void PatchWindow::AddPatches(const QStringList& paths)
{
    for (const QString& path : paths) {
        // Constructed with the list as its parent, the entry is appended to it and owned by it.
        auto* entry = new QListWidgetItem(QFileInfo(path).fileName(), ui_->patchList);
        entry->setData(PathRole, path);
        entry->setToolTip(path);
    }
    // The last one added becomes current. An empty list, as from a cancelled dialog, leaves the
    // current row alone.
    if (!paths.isEmpty())
        ui_->patchList->setCurrentRow(ui_->patchList->count() - 1);
    ProposeOutput();
    UpdateButtons();
}

// Derives the output's name from the image, the last patch in the list and the byte order to
// write. It runs after each change of one of these, and needs both an image and a patch.
void PatchWindow::ProposeOutput()
{
    if (ui_->imageField->text().isEmpty() || ui_->patchList->count() == 0)
        return;
    const core::ImageLocation image = LocationIn(ui_->imageField, image_);
    const std::string lastPatch =
        PathFromQt(ui_->patchList->item(ui_->patchList->count() - 1)->data(PathRole).toString());
    const core::ByteOrder order = WriteAs().value_or(core::StoredOrderOf(image));
    output_.Offer(Shown(core::ProposedPatchOutput(image, lastPatch, order)));
}

void PatchWindow::ProposePatchFile()
{
    if (ui_->modifiedField->text().isEmpty())
        return;
    // The box's index is taken as the enum's value, here and in MakeClick, so the entries must
    // stand in the order of core::MadeFormat.
    const auto format = static_cast<core::MadeFormat>(ui_->formatBox->currentIndex());
    patchFile_.Offer(Shown(core::ProposedPatchName(LocationIn(ui_->modifiedField, modified_), format)));
}

void PatchWindow::UpdateButtons()
{
    const bool idle = !Busy();
    ui_->applyButton->setEnabled(idle && !ui_->imageField->text().isEmpty() && ui_->patchList->count() > 0
                                 && !ui_->outputField->text().isEmpty());
    ui_->makeButton->setEnabled(idle && !ui_->originalField->text().isEmpty() && !ui_->modifiedField->text().isEmpty()
                                && !ui_->patchFileField->text().isEmpty());
    // The row is -1 when nothing is current, which disables all three buttons. Of 3 entries, row 2
    // cannot move down, as 2 + 1 is not below 3.
    const int row = ui_->patchList->currentRow();
    ui_->removePatch->setEnabled(row >= 0);
    ui_->movePatchUp->setEnabled(row > 0);
    ui_->movePatchDown->setEnabled(row >= 0 && row + 1 < ui_->patchList->count());
}

void PatchWindow::Browse(QLineEdit* field, const QString& title, bool save)
{
    const QString start = field->text();
    // The save dialog does not ask about an existing file, because ExistingAnswer asks at the
    // click on Apply or Make, which also covers a typed path.
    const QString name =
        save ? QFileDialog::getSaveFileName(this, title, start, QString(), nullptr, QFileDialog::DontConfirmOverwrite)
             : QFileDialog::getOpenFileName(this, title, start);
    if (!name.isEmpty())
        field->setText(name);
}

// Settles what happens to a file already at the output path. No value means the user declined and
// the caller must not start; Keep means nothing was found there, so no replacement was agreed to.
std::optional<core::ExistingOutput> PatchWindow::ExistingAnswer(const std::string& output)
{
    if (!Exists(output))
        return core::ExistingOutput::Keep;
    QMessageBox box(QMessageBox::Question, ApplicationTitle(),
                    tr("The file %1 exists already. Replace it?").arg(Shown(output)), QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("ReplaceQuestion"));
    QPushButton* replace = box.addButton(tr("&Replace"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Cancel is both the default and the escape button, so neither Enter nor Escape replaces a
    // file by accident.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() != replace)
        return std::nullopt;
    return core::ExistingOutput::Replace;
}

void PatchWindow::ApplyClick()
{
    if (Busy())
        return;
    core::PatchJob job;
    job.image = LocationIn(ui_->imageField, image_);
    // The list's order is the order of the job's patches, and the step numbers in the progress
    // below count along it.
    for (int k = 0; k < ui_->patchList->count(); ++k)
        job.patches.push_back(PathFromQt(ui_->patchList->item(k)->data(PathRole).toString()));
    job.outputPath = PathFromQt(ui_->outputField->text());
    job.writeAs = WriteAs();
    job.fixCheckCode = ui_->fixCheckCode->isChecked();
    const auto existing = ExistingAnswer(job.outputPath);
    if (!existing)
        return;
    job.existing = *existing;
    // The databases of now, kept alive for the run: they name an image that
    // no patch fits.
    const std::shared_ptr<const core::LoadedDatabases> loaded = databases_.Current();
    // The closure shares ownership of the databases, so the index it points to outlives a reload
    // during the run. With none loaded it returns null.
    job.databases = [loaded]() -> const core::DumpIndex* { return loaded ? &loaded->index : nullptr; };
    const std::size_t steps = job.patches.size();
    // The job is captured by copy, so editing the fields or the list during the run does not
    // affect it.
    Start([this, job, steps] {
        QElapsedTimer since;
        since.start();
        const core::PatchOutcome outcome = core::ApplyPatches(job, [&](const core::PatchPhase& phase) {
            // Reports less than 30 ms after the last one shown are dropped, except the one that
            // completes a phase: 5 of 10 may be skipped, 10 of 10 is not.
            if (since.elapsed() < ProgressIntervalMs && phase.done < phase.total)
                return;
            since.restart();
            // A phase with a total of zero counts as complete, which also avoids dividing by zero.
            const double part = phase.total ? static_cast<double>(phase.done) / static_cast<double>(phase.total) : 1.0;
            // Reading a tenth, the patches eight tenths among them, writing the last.
            double fraction = 0;
            QString text;
            switch (phase.kind) {
            case core::PatchPhase::Reading:
                fraction = 0.1 * part;
                text = tr("Reading the image\u2026");
                break;
            case core::PatchPhase::Applying:
                // Steps count from 1. Halfway through the second of two patches this gives 0.1 +
                // 0.8 * (1 + 0.5) / 2 = 0.7.
                fraction = 0.1 + 0.8 * (static_cast<double>(phase.step - 1) + part) / static_cast<double>(steps);
                text = tr("Applying %1 (%2 of %3)\u2026")
                           .arg(FilePart(job.patches[phase.step - 1]))
                           .arg(phase.step)
                           .arg(steps);
                break;
            case core::PatchPhase::Writing:
                fraction = 0.9 + 0.1 * part;
                text = tr("Writing %1\u2026").arg(Shown(job.outputPath));
                break;
            }
            // Widgets may be used only on the window's thread, so the call is queued there; text
            // and fraction are captured by value because they are gone by the time it runs.
            QMetaObject::invokeMethod(
                this, [this, text, fraction] { ShowProgress(text, fraction); }, Qt::QueuedConnection);
        });
        QStringList lines;
        // One line for each step, then the check code's line if it has a text, then what was
        // written.
        for (const core::PatchStep& step : outcome.steps)
            lines.append(FilePart(step.patch) + QStringLiteral(": ") + texts::PatchStepText(step));
        if (const QString code = texts::CheckCodeFixText(outcome.checkCode); !code.isEmpty())
            lines.append(code);
        lines.append(texts::PatchWrittenText(outcome));
        return lines;
    });
}

void PatchWindow::MakeClick()
{
    if (Busy())
        return;
    core::MakeJob job;
    job.original = LocationIn(ui_->originalField, original_);
    job.modified = LocationIn(ui_->modifiedField, modified_);
    job.format = static_cast<core::MadeFormat>(ui_->formatBox->currentIndex());
    job.outputPath = PathFromQt(ui_->patchFileField->text());
    const auto existing = ExistingAnswer(job.outputPath);
    if (!existing)
        return;
    job.existing = *existing;
    Start([this, job] {
        QElapsedTimer since;
        since.start();
        const core::MadePatch made = core::MakePatch(job, [&](std::uint64_t done, std::uint64_t total) {
            // The last report may be dropped here too; the bar still reaches its end, as Start
            // sets it to full on success.
            if (since.elapsed() < ProgressIntervalMs)
                return;
            since.restart();
            const double fraction = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
            QMetaObject::invokeMethod(
                this, [this, fraction] { ShowProgress(tr("Comparing the images\u2026"), fraction); },
                Qt::QueuedConnection);
        });
        return QStringList{texts::PatchMadeText(made, job.format)};
    });
}

// Runs work on the worker and shows the lines it returns. The work must not touch widgets, and
// both click handlers check Busy before they come here.
void PatchWindow::Start(std::function<QStringList()> work)
{
    worker_.Join();
    ui_->resultView->clear();
    ShowProgress(tr("Starting\u2026"), 0);
    running_ = true;
    UpdateButtons();
    worker_ = core::OwnThread([this, work = std::move(work)] {
        QStringList lines;
        bool failed = false;
        // A failure becomes a result line on the worker itself. As lines is assigned only when
        // work returns, a failed run shows that one line and none of its earlier steps.
        try {
            lines = work();
        } catch (const std::exception& failure) {
            lines.append(FailureLine(failure));
            failed = true;
        }
        // Queued behind the progress calls of the same run, which Qt delivers in order, so no late
        // progress overwrites the closing text.
        QMetaObject::invokeMethod(
            this,
            [this, lines, failed] {
                for (const QString& line : lines)
                    ui_->resultView->appendPlainText(line);
                ShowProgress(failed ? tr("Nothing was written.") : tr("Done."), failed ? 0 : 1);
                running_ = false;
                // Posting this call was the thread's last act, so the wait is short. Finished
                // comes after the flag and the buttons are reset, so that its receivers find the
                // window ready for another run.
                worker_.Join();
                UpdateButtons();
                Q_EMIT Finished();
            },
            Qt::QueuedConnection);
    });
}

void PatchWindow::ShowProgress(const QString& text, double fraction)
{
    ui_->progressLabel->setText(text);
    // The fraction runs from 0 to 1 and is cut, not rounded: with a maximum of 1000, 0.25 gives
    // 250 and 0.9999 gives 999.
    ui_->progressBar->setValue(static_cast<int>(fraction * ui_->progressBar->maximum()));
}

void PatchWindow::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event); // a QDragEnterEvent is a QDragMoveEvent
}

void PatchWindow::dragMoveEvent(QDragMoveEvent* event)
{
    // Decided anew at each move; a drag without a local file is refused, so the cursor shows it
    // before the drop.
    if (DroppedFiles(event->mimeData()).isEmpty() || !AcceptAsCopy(event))
        event->ignore();
}

void PatchWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty() || !AcceptAsCopy(event))
        return;
    AddPatches(files);
}

// Takes drags and drops away from the fields and the patch list's viewport. Returning true keeps
// the event from the widget, which would otherwise handle it in its own way; other events pass on
// untouched.
bool PatchWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool drag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    if (!drag && event->type() != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    // Drag enter and drag move events derive from QDropEvent, so one cast serves all three kinds.
    auto* dropped = static_cast<QDropEvent*>(event);
    const QStringList files = DroppedFiles(dropped->mimeData());
    if (files.isEmpty() || !AcceptAsCopy(dropped)) {
        dropped->ignore();
        return true;
    }
    // A drag is only accepted here; the fields change at the drop.
    if (drag)
        return true;
    if (watched == ui_->patchList->viewport()) {
        AddPatches(files);
    } else if (auto* field = qobject_cast<QLineEdit*>(watched)) {
        // A field takes the first file. Three files dropped on the image field give the image and
        // two patches; on another field the rest are ignored.
        field->setText(files.front());
        if (field == ui_->imageField && files.size() > 1)
            AddPatches(files.mid(1)); // an image and its patches in one drop
    }
    return true;
}
