// The fault suite's cases for what the main window acts on: whatever the
// hand does in the file list (a right, a middle button, a drag, a click on
// nothing, Ctrl with a click or Space), the fields show the selected file
// and Change, Convert and Search act on it; and a file dropped from a file
// manager that offers to move it is taken as a copy, so that the manager
// keeps its file.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "testkit/FileBytes.h"
#include "ui/support/UiTestApp.h"

#include "ui/qt/TextCodec.h"
#include "ui/windows/MainWindow.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>

using namespace faulttest;

class SelectionFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 1: the fields always show the selected file, and Change, Convert and
    // Search act on it.
    void fault01_everyButtonAndADragLoadTheSelection();
    void fault01_emptyAreaAndCtrlClickKeepTheSelection();
    // 22: a file manager that proposes to move a dropped file.
    void fault22_aDropProposedAsAMoveIsTakenAsACopy();
};

void SelectionFaults::fault01_everyButtonAndADragLoadTheSelection()
{
    QTemporaryDir dir;
    for (const char* name : {"a.v64", "b.v64", "c.v64"}) {
        const std::string title = std::string("IMAGE ") + static_cast<char>(name[0] - 'a' + 'A');
        QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, name)),
                                      Image(CanonicalHeader(title, "AA", 'E', 0), core::ByteOrder::ByteSwapped)));
    }
    const FileSnapshot before(Bytes(dir.path()));
    Select(dir, QStringLiteral("a.v64"));
    QCOMPARE(Shown("moduleNameEdit").trimmed(), QStringLiteral("IMAGE A"));

    const struct {
        const char* how;
        std::function<void()> act;
        const char* file;
    } steps[] = {
        {"right button", [] { PressOn(RowOf(QStringLiteral("c.v64")), Qt::RightButton); }, "c.v64"},
        {"middle button", [] { PressOn(RowOf(QStringLiteral("b.v64")), Qt::MiddleButton); }, "b.v64"},
        {"drag", [] { Drag(RowOf(QStringLiteral("a.v64")), RowOf(QStringLiteral("c.v64"))); }, "c.v64"},
    };
    for (const auto& step : steps) {
        step.act();
        const QString file = QString::fromLatin1(step.file);
        QVERIFY2(Files()->currentItem() && Files()->selectedItems().value(0) == Files()->item(RowOf(file)), step.how);
        QCOMPARE(LoadedFileName(), file);
        QCOMPARE(Shown("moduleNameEdit").trimmed(), QStringLiteral("IMAGE ") + file.front().toUpper());
        QCOMPARE(Shown("outputPathEdit"), Path(dir, step.file).replace(QStringLiteral(".v64"), QStringLiteral(".i64")));
    }

    ChangeOnlyTheShownFile(dir, before, "c.v64", QStringLiteral("NEW C"), "EN W C");
}

void SelectionFaults::fault01_emptyAreaAndCtrlClickKeepTheSelection()
{
    QTemporaryDir dir;
    for (const char* name : {"a.v64", "c.v64"})
        QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, name)),
                                      Image(CanonicalHeader(name, "AA", 'E', 0), core::ByteOrder::ByteSwapped)));
    const FileSnapshot before(Bytes(dir.path()));
    Select(dir, QStringLiteral("c.v64"));
    const QPoint belowTheEntries(20, Files()->viewport()->height() - 5);
    QVERIFY(!Files()->itemAt(belowTheEntries));

    const struct {
        const char* how;
        std::function<void()> act;
    } steps[] = {
        {"click on the empty area",
         [&] { QTest::mouseClick(Files()->viewport(), Qt::LeftButton, {}, belowTheEntries); }},
        {"right click on the empty area",
         [&] { QTest::mouseClick(Files()->viewport(), Qt::RightButton, {}, belowTheEntries); }},
        {"Ctrl+click on the selected entry",
         [] { PressOn(RowOf(QStringLiteral("c.v64")), Qt::LeftButton, Qt::ControlModifier); }},
        {"Ctrl+Space on the selected entry", [] { QTest::keyClick(Files(), Qt::Key_Space, Qt::ControlModifier); }},
    };
    for (const auto& step : steps) {
        step.act();
        QVERIFY2(Files()->selectedItems().size() == 1, step.how);
        QCOMPARE(Files()->selectedItems().first()->text(), QStringLiteral("c.v64"));
        QCOMPARE(LoadedFileName(), QStringLiteral("c.v64"));
        QCOMPARE(Shown("moduleNameEdit").trimmed(), QStringLiteral("c.v64"));
    }
    ChangeOnlyTheShownFile(dir, before, "c.v64", QStringLiteral("KEPT"), "EKTP");
}

void SelectionFaults::fault22_aDropProposedAsAMoveIsTakenAsACopy()
{
    // The window tells the file manager the drop was a copy, so the file
    // manager keeps its file; a drop it could only move is refused.
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "DROPPED.V64", "DROPPED", "DR");
    const FileSnapshot before(Bytes(dir.path()));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(PathToQt(path))});
    const struct {
        Qt::DropActions offered;
        Qt::DropAction told;
    } cases[] = {
        {Qt::MoveAction | Qt::CopyAction, Qt::CopyAction},
        {Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
        {Qt::MoveAction, Qt::IgnoreAction},
    };
    for (const auto& c : cases) {
        const QPoint at = Main().rect().center();
        QDragEnterEvent enter(at, c.offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &enter);
        QDropEvent drop(QPointF(at), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
        if (enter.isAccepted())
            QApplication::sendEvent(&Main(), &drop);
        QCOMPARE(enter.isAccepted() && drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, c.told);
    }
    QCOMPARE(LoadedFileName(), QStringLiteral("DROPPED.V64"));
    QCOMPARE(before.DifferencesNow(), QString());
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<SelectionFaults>(argc, argv, faulttest::SecondProgram);
}

#include "selection_faults.moc"
