#pragma once

#include "core/archive/ImageLocation.h"
#include "core/patch/ApplyPatches.h"
#include "core/patch/MakePatch.h"
#include "core/threads/OwnThread.h"
#include "ui/qt/WindowPlacement.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ui {
class PatchWindow;
}
class QLineEdit;
class DumpDatabases;

// The Patch window: patches applied to an image (the one the main window
// selected, or any other), one after the other, the result written to a new
// file in the order asked; and a patch made from an original and a
// modified image. A tool window of its own, resizable, beside the main
// window. The work runs on a thread of its own, its progress shown; each
// patch's outcome is a line of the results, and so is every failure, as a
// sentence. An existing output is replaced only when the user says so.
class PatchWindow : public QWidget {
    Q_OBJECT

public:
    explicit PatchWindow(DumpDatabases& databases, QWidget* parent = nullptr);
    ~PatchWindow() override;

    // Shows the window without blocking, with the image to patch (the main
    // window's selection), beside the main window the first time.
    void ShowFor(const core::ImageLocation& image);
    void OpenBeside(QWidget* main) { placement_.Beside(main); }

    // The image, patches and output as the fields stand, for the tests.
    void AddPatches(const QStringList& paths);
    // Whether a run or a make is under way.
    bool Busy() const { return running_; }

public Q_SLOTS:
    void ApplyClick();
    void MakeClick();

Q_SIGNALS:
    // A run or a make ended, its lines shown.
    void Finished();

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // An output field's proposal, kept while the user leaves it as proposed.
    struct Proposal {
        QLineEdit* field = nullptr;
        QString shown;
        void Offer(const QString& path);
        bool Kept() const;
    };

    // Fields wide enough for a path of some sixty characters, the lists a
    // few lines high, at the window's font; the window as large as that
    // needs until it has a place.
    void FitToFont();
    void SetImage(const core::ImageLocation& image);
    void ProposeOutput();
    void ProposePatchFile();
    void UpdateButtons();
    std::optional<core::ByteOrder> WriteAs() const;
    core::ImageLocation LocationIn(const QLineEdit* field, const core::ImageLocation& known) const;
    // Asks whether an existing output may go; nullopt: the user cancelled.
    std::optional<core::ExistingOutput> ExistingAnswer(const std::string& output);
    // Runs work on the worker thread; its lines come back to the results.
    void Start(std::function<QStringList()> work);
    void ShowProgress(const QString& text, double fraction);
    void Browse(QLineEdit* field, const QString& title, bool save);

    std::unique_ptr<Ui::PatchWindow> ui_;
    DumpDatabases& databases_;
    core::ImageLocation image_; // what the image field names
    QString imageShown_;        // as the field shows it
    core::ImageLocation original_;
    core::ImageLocation modified_;
    Proposal output_;
    Proposal patchFile_;
    core::OwnThread worker_;
    bool running_ = false; // on the window's thread: from the start until its lines are shown
    FirstShowPlacement placement_;
};
