/*
 * Builds cartridge images on disk and drives the main window over them with mouse events and typed
 * text, both in the test process and in a second one. Images start as a big-endian header, which
 * is put into a byte order and laid over random bytes. The helpers share the one running program,
 * so its windows must be started before a field, list or button is used, and what a helper changes
 * in them stays for the next case unless it is put back. In the second process SecondProgram picks
 * a command by its arguments and reports the outcome as an exit code.
 */
#include "MainWindowCases.h"

#include "ChildProgram.h"
#include "../common/TestBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"
#include "testkit/FindControl.h"
#include "ui/support/Controls.h"
#include "ui/support/UiTestApp.h"

#include "core/cartridge/HeaderMap.h"
#include "core/files/LeftOvers.h"
#include "core/files/ReplacementFile.h"
#include "core/strings/LineStore.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/StringsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace faulttest {

namespace {

// In the viewport's coordinates, which is why the mouse events below go to the viewport and not to
// the list. Nothing is scrolled, so the row has to be in view.
QPoint EntryCentre(int row) { return Files()->visualItemRect(Files()->item(row)).center(); }

// The path needs a slash: it is split at the last one into the directory to show and the name to
// click.
void SelectPath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    uitest::SelectWithMouse(PathToQt(path.substr(0, slash)), PathToQt(path.substr(slash + 1)));
}

// An output killed while its copy has a hidden name (where the file system
// has no unnamed files, and at the rename): the copy stays behind.
int LeaveHiddenCopy(const std::string& output)
{
    // The copy must still be open when the signal comes. SIGKILL runs no destructors, so nothing
    // gets to remove the file.
    auto copy = core::ReplacementFile::CreateNamed(output);
    copy.File().WriteExact("a partial copy", 14);
    ::kill(::getpid(), SIGKILL);
    return 3;
}

} // namespace

std::string CanonicalHeader(const std::string& name, const std::string& id, char country, char version)
{
    std::string header(core::HeaderLength, '\0');
    header.replace(0, 4, "\x80\x37\x12\x40");
    std::string padded = name;
    // Fills a short name with spaces and cuts a long one, so the name field keeps its fixed width.
    padded.resize(2 * core::NamePairs, ' ');
    header.replace(core::NameStart, padded.size(), padded);
    header[core::CategoryByte] = 'N';
    // The ID must have exactly two characters; another length would shift the bytes after it and
    // change the header's size.
    header.replace(core::CartIdPair, 2, id);
    header[core::CountryByte] = country;
    header[core::RevisionByte] = version;
    return header;
}

std::string Image(const std::string& canonicalHeader, core::ByteOrder order, std::uint64_t size, unsigned seed)
{
    std::string bytes = testbytes::RandomBytes(size, seed);
    // Just the header is put into the order, as random bytes have none to keep. A size below
    // HeaderLength would make the image longer than asked.
    bytes.replace(0, core::HeaderLength, testbytes::InOrder(canonicalHeader, order));
    return bytes;
}

QString Path(const QTemporaryDir& dir, const char* name) { return dir.filePath(QString::fromLatin1(name)); }

std::string Bytes(const QString& path) { return PathFromQt(path); }

MainWindow& Main() { return uitest::Main(); }

QLineEdit* Field(const char* name) { return testkit::FindControl<QLineEdit>(Main(), name); }

QListWidget* Files() { return mainwindow::fileList(); }

QString Shown(const char* name)
{
    // Looks for a combo box first, since Field finds line edits alone.
    if (auto* combo = Main().findChild<QComboBox*>(QString::fromLatin1(name)))
        return combo->currentText();
    return Field(name)->text();
}

QString LoadedFileName() { return mainwindow::fileNameLabel()->text(); }

void Click(const char* button)
{
    auto* target = testkit::FindControl<QPushButton>(Main(), button);
    auto* pages = mainwindow::pages();
    // Brings forward the tab page that contains the button, because a person could not click one
    // on a hidden page. A button outside the pages leaves the current page as it is.
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(target))
            pages->setCurrentIndex(i);
    }
    QTest::mouseClick(target, Qt::LeftButton);
}

int RowOf(const QString& name)
{
    const auto items = Files()->findItems(name, Qt::MatchExactly);
    // -1 when no entry has the name; check for it before passing the row to PressOn or Drag.
    return items.isEmpty() ? -1 : Files()->row(items.first());
}

void PressOn(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(Files()->viewport(), button, modifiers, EntryCentre(row));
}

void Drag(int fromRow, int toRow)
{
    QWidget* viewport = Files()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, EntryCentre(fromRow));
    const QPoint to = EntryCentre(toRow);
    // Built by hand to say that no button caused the move but the left one is held. Without the
    // held button the list would see a mere hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

QString FirstBoxText(const ModalCatcher& boxes) { return boxes.Count() > 0 ? boxes.Boxes().first().text : QString(); }

std::string WriteImageFile(const QTemporaryDir& dir, const char* name, const std::string& title, const std::string& id,
                           char country, char version)
{
    const std::string path = Bytes(Path(dir, name));
    return testkit::WriteFile(path, Image(CanonicalHeader(title, id, country, version), core::ByteOrder::ByteSwapped));
}

void ChangeOnlyTheShownFile(const QTemporaryDir& dir, const FileSnapshot& before, const char* file, const QString& name,
                            const std::string& storedName)
{
    // The checks below return from this helper alone when they fail; the calling case goes on
    // unless it looks for a failure itself.
    Field("moduleNameEdit")->setText(name);
    ModalCatcher boxes;
    Click("writeHeaderButton");
    QCOMPARE(boxes.Count(), 0);
    // Compared with the raw bytes of the file, so storedName has to be in the image's stored
    // order, not as typed.
    QCOMPARE(testkit::ReadFile(Bytes(Path(dir, file))).substr(0x20, storedName.size()), storedName);
    QCOMPARE(before.DifferencesNow({file}), QString());
}

std::string ExportOfTheList()
{
    std::string lines;
    // The last line gets its CR LF too, and an empty list gives an empty string.
    for (std::size_t i = 0; i < uitest::Strings().lines().Count(); ++i)
        lines += std::string(uitest::Strings().lines().Line(i)) + "\r\n";
    return lines;
}

void SearchWithExport(const QString& exportName)
{
    Field("exportPathEdit")->setText(exportName);
    mainwindow::byteFlipCheck()->setChecked(false);
    Click("searchButton");
    // From here on the page is put back: no export name, byte flip checked and the header editor
    // in front, as Click had brought up the search button's page.
    Field("exportPathEdit")->clear();
    mainwindow::byteFlipCheck()->setChecked(true);
    Main().showHeaderEditor();
}

std::set<std::string> HiddenCopiesIn(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        // Goes by the name alone, whatever the entry holds, and does not look into subdirectories.
        if (core::IsLeftOverName(entry.path().filename().string()))
            names.insert(entry.path().filename().string());
    }
    return names;
}

bool CopyTimes(const std::string& from, const std::string& to)
{
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0)
        return false;
    // utimensat takes the access time first and the modification time second, both to the
    // nanosecond.
    const ::timespec times[2] = {st.st_atim, st.st_mtim};
    return ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

// When this check fails, Qt Test runs none of the cases.
void MainWindowCases::initTestCase() { QVERIFY(uitest::StartProgramShown()); }

void MainWindowCases::cleanupTestCase() { uitest::StopProgram(); }

void MainWindowCases::init()
{
    Main().activateWindow();
    // Runs before each case, so limits lowered by one do not reach the next.
    uitest::Strings().limitLines(core::LineStore::DefaultMaxLines, core::LineStore::DefaultMaxChars);
}

void Select(const QTemporaryDir& dir, const QString& name) { uitest::SelectWithMouse(dir.path(), name); }

std::string ThisProgram() { return PathFromQt(QCoreApplication::applicationFilePath()); }

int RunSecondProgram(const QStringList& command, const std::function<bool()>& beforeStart)
{
    return RunChild(QCoreApplication::applicationFilePath(), command, beforeStart);
}

int SecondProgram(const QStringList& args)
{
    // Arguments 0 and 1 are the program and "--child", so the command is at 2 and its path at 3.
    // This command comes before the windows are started, as it needs none.
    if (args.size() >= 4 && args.at(2) == QLatin1String("leave-hidden-copy"))
        return LeaveHiddenCopy(PathFromQt(args.at(3)));
    if (args.size() < 4 || !uitest::StartProgramShown())
        return 2;
    const QString what = args.at(2);
    const std::string path = PathFromQt(args.at(3));
    // Made before the file is selected, so a box that comes up while it loads counts as well.
    ModalCatcher boxes;
    SelectPath(path);
    if (what == QLatin1String("change-name")) {
        // value() gives an empty string when the argument is absent, where at() would require it
        // to exist.
        Field("moduleNameEdit")->setText(args.value(4));
        Click("writeHeaderButton");
        return boxes.Count() == 0 ? 0 : 4;
    }
    if (what == QLatin1String("convert")) {
        Field("outputPathEdit")->setText(args.value(4));
        Click("convertButton");
        if (boxes.Count() == 0)
            return 0;
        return boxes.Boxes().first().text.startsWith(QStringLiteral("Access denied.")) ? 5 : 4;
    }
    if (what == QLatin1String("convert-and-die")) {
        Field("outputPathEdit")->setText(args.value(4));
        auto* bar = mainwindow::progressBar();
        QObject::connect(bar, &QProgressBar::valueChanged, [bar](int value) {
            // Strictly between the ends, so the kill comes after some progress was shown and
            // before the bar is full. SIGKILL is 9, so RunChild reports 1009.
            if (value > bar->minimum() && value < bar->maximum())
                ::kill(::getpid(), SIGKILL);
        });
        Click("convertButton");
        return 3; // the conversion ended before the kill
    }
    return 2;
}

} // namespace faulttest
