#pragma once

#include "core/collection/CollectionRow.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/widgets/HaveMissModel.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class HaveMissWindow;
}
class DumpDatabases;

// Have / Miss: the Collection's rows held against one of the databases
// Tool > Databases... lists, every entry of it with the file that holds it
// or "missing", the counts on top ("612 of 1,031 present, 3 bad dumps, 9 in
// the wrong order only"), filtered by a text or to the missing only; the
// missing exported as CSV or as a fixdat, each whole or not at all. A tool
// window beside the Collection; it compares anew as the rows and the
// databases change (a few milliseconds for 10,000 rows).
class HaveMissWindow : public QWidget {
    Q_OBJECT

public:
    explicit HaveMissWindow(DumpDatabases& databases, QWidget* parent = nullptr);
    ~HaveMissWindow() override;

    void showWindow();
    void openBeside(QWidget* other) { placement_.Beside(other); }

    // The rows to hold against the database; complete once the scan that
    // made them has ended.
    void setRows(std::vector<core::CollectionRow> rows, bool complete);
    // Chooses the database of that number among those loaded.
    void chooseDatabase(int database);
    const core::HaveMiss& comparison() const { return model_.comparison(); }

    // Write the missing entries of the database to the file, whole or not
    // at all; a failure is reported over the window.
    bool exportMissingTo(const std::string& path);
    bool exportFixdatTo(const std::string& path);

public Q_SLOTS:
    void exportMissingClicked();
    void exportFixdatClicked();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void databasesLoaded();
    void compare();
    void fitToFont();
    QString proposedName(const char* extension) const;

    std::unique_ptr<Ui::HaveMissWindow> ui_;
    DumpDatabases& databases_;
    HaveMissModel model_;
    HaveMissView view_;
    std::vector<core::CollectionRow> rows_;
    bool complete_ = false;
    std::string chosenPath_; // the database chosen, kept across loads
    FirstShowPlacement placement_;
};
