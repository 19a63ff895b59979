/*
 * Holds the one set of program windows that a test program works on, and drives the main window's
 * file list with real key and mouse events. StartProgram must come before the window accessors and
 * the selection helpers, which dereference that set unchecked. StopProgram empties it again.
 */
#include "UiTestApp.h"

#include "Controls.h"

#include "core/cartridge/HeaderMap.h"
#include "testkit/FileBytes.h"
#include "ui/qt/AppLook.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/ProgramWindows.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace uitest {

namespace {
std::unique_ptr<ProgramWindows>& Windows()
{
    // Null outside StartProgram and StopProgram. Left to static destruction, the widgets would
    // outlive a QApplication made in main().
    static std::unique_ptr<ProgramWindows> windows;
    return windows;
}
} // namespace

void StartProgram()
{
    ApplyCartwerkLook(*qApp);
    // Otherwise closing the last visible window in a test would quit the application.
    qApp->setQuitOnLastWindowClosed(false);
    Windows() = std::make_unique<ProgramWindows>();
}

bool StartProgramShown()
{
    StartProgram();
    Main().show();
    return QTest::qWaitForWindowExposed(&Main());
}

void StopProgram() { Windows().reset(); }

MainWindow& Main() { return Windows()->mainWindow(); }

AboutWindow& About() { return Windows()->aboutWindow(); }

StringsWindow& Strings() { return Windows()->stringsWindow(); }

CartridgeWindow& Cartridge() { return Windows()->cartridgeWindow(); }

CollectionWindow& Collection() { return Windows()->collectionWindow(); }

PatchWindow& Patch() { return Windows()->patchWindow(); }

DumpDatabases& Databases() { return Windows()->databases(); }

TextFinderWindow& TextFinder() { return Windows()->textFinder(); }

QString WriteImage(const QTemporaryDir& dir, const QString& name, std::uint64_t size, const std::string& headerFrom0x20)
{
    std::string bytes(size, '\0');
    // As many bytes are replaced as are put in, so the size stays; a header that runs past the end
    // would lengthen the image.
    bytes.replace(core::NameStart, headerFrom0x20.size(), headerFrom0x20);
    return testkit::WriteFile(dir, name, bytes);
}

void WaitForArchiveWork()
{
    // A failed QVERIFY2 returns from this helper only; the calling test runs on.
    QVERIFY2(QTest::qWaitFor([] { return !Main().archiveWorkRunning(); }, 60000),
             "the main window's archive work did not end within a minute");
}

void SelectWithKeyboard(const QString& directory, const QString& name)
{
    Main().browseDirectory(PathFromQt(directory));
    FileListBox* list = mainwindow::fileList();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    // A name that is not in the list leaves the last row selected, without a failure.
    while (list->currentItem() && list->currentItem()->text() != name && list->currentRow() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
    WaitForArchiveWork();
}

void SelectWithMouse(const QString& directory, const QString& name)
{
    Main().browseDirectory(PathFromQt(directory));
    ClickEntry(name);
}

void ClickEntry(const QString& name)
{
    FileListBox* list = mainwindow::fileList();
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        qFatal("no entry %s in the file list", qPrintable(name));
    // An entry scrolled out of view has its rectangle outside the viewport, where the click would
    // miss it.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    WaitForArchiveWork();
}

} // namespace uitest
