#include "UiTestApp.h"

#include "Controls.h"

#include "core/cartridge/HeaderMap.h"
#include "testkit/FileBytes.h"
#include "ui/qt/AppLook.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/Main.h"
#include "ui/windows/Windows.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace uitest {

namespace {
std::unique_ptr<TWindows>& Windows()
{
    static std::unique_ptr<TWindows> windows;
    return windows;
}
} // namespace

void StartProgram()
{
    ApplyCartwerkLook(*qApp);
    qApp->setQuitOnLastWindowClosed(false);
    Windows() = std::make_unique<TWindows>();
}

bool StartProgramShown()
{
    StartProgram();
    Main().show();
    return QTest::qWaitForWindowExposed(&Main());
}

void StopProgram()
{
    Windows().reset();
}

THauptF& Main()
{
    return Windows()->HauptF();
}

TAboutBox& About()
{
    return Windows()->AboutBox();
}

TStringBox& Strings()
{
    return Windows()->StringBox();
}

TCartridgeBox& Cartridge()
{
    return Windows()->CartridgeBox();
}

TCollectionBox& Collection()
{
    return Windows()->CollectionBox();
}

PatchWindow& Patch()
{
    return Windows()->Patch();
}

TDumpDatabases& Databases()
{
    return Windows()->Databases();
}

TextFinderWindow& TextFinder()
{
    return Windows()->TextFinder();
}

QString WriteImage(const QTemporaryDir& dir, const QString& name, std::uint64_t size,
                   const std::string& headerFrom0x20)
{
    std::string bytes(size, '\0');
    bytes.replace(core::NameStart, headerFrom0x20.size(), headerFrom0x20);
    return testkit::WriteFile(dir, name, bytes);
}

void WaitForArchiveWork()
{
    QVERIFY2(QTest::qWaitFor([] { return !Main().ArchiveWorkRunning(); }, 60000),
             "the main window's archive work did not end within a minute");
}

void SelectWithKeyboard(const QString& directory, const QString& name)
{
    Main().BrowseDirectory(PathFromQt(directory));
    TFileListBox* list = hauptf::FileListBox1();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentItem() && list->currentItem()->text() != name
           && list->currentRow() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
    WaitForArchiveWork();
}

void SelectWithMouse(const QString& directory, const QString& name)
{
    Main().BrowseDirectory(PathFromQt(directory));
    ClickEntry(name);
}

void ClickEntry(const QString& name)
{
    TFileListBox* list = hauptf::FileListBox1();
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        qFatal("no entry %s in the file list", qPrintable(name));
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    WaitForArchiveWork();
}

} // namespace uitest
