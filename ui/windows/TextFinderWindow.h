#pragma once

#include "core/archive/ImageLocation.h"
#include "core/text/RunRecords.h"
#include "ui/qt/TextSearchJob.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/widgets/TextRunModel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class TextFinderWindow;
}
class HitBytesView;

// The Text Finder: the runs of text of the image the main window selected,
// in one encoding, all of them at once or a table file's codes; a text
// found in every encoding at once; a word found by relative search, each
// hit with the table it implies, which can be saved and read with at once.
// The list is filtered, copied and exported as TSV or CSV; a double-click
// shows the bytes around a row. A tool window of its own, resizable, beside
// the main window. Each search runs on a job of its own (TextSearchJob),
// with its progress and Cancel, and the window stays responsive.
class TextFinderWindow : public QWidget {
    Q_OBJECT

public:
    // selection tells the image the main window has selected, at each search.
    explicit TextFinderWindow(std::function<core::ImageLocation()> selection, QWidget* parent = nullptr);
    ~TextFinderWindow() override;

    // Shows the window without blocking, beside the main window the first time.
    void showWindow();
    void openBeside(QWidget* main) { placement_.Beside(main); }

    // Lists the runs of the selected image as the options say.
    void listTexts();
    // Finds the text of the Find field, or by relative search its word.
    void findText();
    void cancelSearch();
    bool searching() const { return job_ != nullptr; }

    // Puts the selected rows on the clipboard: text, offset and address, a
    // line each.
    void copySelection();
    // Writes the list as shown, filtered and sorted, to the file, whole or
    // not at all; a failure is reported over the window.
    bool exportTo(const std::string& path, core::ListFormat format);
    // Writes the table the selected relative hit implies, and reads with it
    // from then on (the encoding becomes the table file).
    bool saveTableTo(const std::string& path);
    // Takes a table file, as Browse or a drop does.
    void useTableFile(const QString& path);

public Q_SLOTS:
    void exportClicked();
    void saveTableClicked();
    void browseTableClicked();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start(TextSearchRequest request, const std::string& tableName);
    void showProgress(TextSearchJob::Stage stage, double fraction);
    void showResult(const std::shared_ptr<TextSearchResult>& result);
    void endSearch(const QString& status);
    void filterChanged();
    void selectionChanged();
    void showBytes(const QModelIndex& shown);
    void encodingChanged();
    // The encodings the options ask for, and the table read from its file;
    // false, and the status says why, where the table cannot be read.
    bool chosenEncodings(TextSearchRequest& request, std::string& tableName);
    void fitToFont();
    void setStatus(const QString& text);
    void showImageName(const std::string& name);

    std::unique_ptr<Ui::TextFinderWindow> ui_;
    std::function<core::ImageLocation()> selection_;
    TextRunModel model_;
    TextRunFilter filter_;
    std::unique_ptr<TextSearchJob> job_;
    std::shared_ptr<const core::BigEndianImage> image_; // what the list was found in
    QString imageShown_;
    std::unique_ptr<QWidget> bytesWindow_;
    HitBytesView* bytesView_ = nullptr; // inside bytesWindow_
    FirstShowPlacement placement_;
};
