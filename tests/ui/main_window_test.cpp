// The main window and the header editor, driven through the real MainWindow.

#include "support/ModalCatcher.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/UiTestApp.h"
#include "testkit/ScopedRemoval.h"

#include "core/files/CheckedFile.h"
#include "ui/qt/AppLook.h"
#include "ui/qt/PlainToolTip.h"
#include "ui/windows/MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Name bytes that read as "ABCDE" + 19 spaces, manufacturer N, ID "AB", Japan.
std::string StoredHeader()
{
    // Each pair of bytes is stored exchanged: "BADC E" reads back as "ABCDE " and the 18 spaces
    // complete the 24-byte name. The explicit lengths keep the zero bytes, which would otherwise
    // end a C string early. The parts add up to 24 + 2 + 2 + 2 + 2 = 32 bytes, the whole block
    // that sits at offset 0x20 of an image.
    std::string h = "BADC E" + std::string(18, ' ') + std::string("x\0", 2);
    h += std::string("N\0", 2) + "BA" + std::string("\0J", 2);
    return h;
}

QString Text(const QComboBox* box) { return box->currentText(); }

} // namespace

// Drives one running program through real mouse and key events and reads the outcome back from the
// widgets and from the files on disk. The program is started once, so fields, selection, front
// page and working directory carry over from test to test, and the slots run in the order they are
// declared. startState therefore has to stay first, before a load fills the fields, and
// quitAndCloseEndTheEventLoop last, since its second row closes the window the others use.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void startState();
    void aThemesDesktopFontArrivesBeforeTheWindowsAreMade();
    void controlsFitWithoutOverlapOrClipping_data() { uitest::FontRows(); }
    void controlsFitWithoutOverlapOrClipping();
    void layoutCheckSeesOverlapsAndClippedCaptions();
    void focusOrderFollowsEachPage();
    void accessibleNames();
    void menuShortcutsBringPagesToTheFront();

    void loadShowsTheHeader();
    void loadOfANonImageClearsTheFields();
    void arrowKeysLoadEveryFilePassed();
    void changeOfDirectorySelectsNothing();
    void aNameThatIsNoUtf8StillLoads();
    void aLongFileNameFitsTheStatusStrip();
    void loadOfAVanishedFileReportsIt();
    void loadOfAFileHeldElsewhereReportsSharing();
    void changeWritesTheHeaderAndReloads();
    void aSecondChangeOnTheSameLoadWrites();
    void aPathGivenAtTheStartOpens();
    void typingLeavesLoadedCharactersAlone();
    void countryCompletionKeepsTheTypedCase();
    void changeLeavesANonImageUntouched();
    void changeWithoutSelectionSaysSo();

    void quitAndCloseEndTheEventLoop_data();
    void quitAndCloseEndTheEventLoop();

private:
    // Lives as long as the test object. Only loadShowsTheHeader puts an image here; the other file
    // tests make a directory of their own, so that their lists hold just the entries they expect.
    QTemporaryDir dir_;
};

void MainWindowTest::initTestCase()
{
    // A failed check here makes QtTest skip the test functions, so none of them runs without a
    // directory or without the shown window.
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
}

void MainWindowTest::cleanupTestCase() { uitest::StopProgram(); }

// QtTest calls this before every test function and every data row. setFocus() gives a widget the
// keyboard focus only while its window is the active one, and several tests depend on that.
void MainWindowTest::init() { uitest::Main().activateWindow(); }

void MainWindowTest::startState()
{
    // Holds only for a program that has just started: later tests type into these fields, load
    // files and move to other directories. QVERIFY2 with the object name tells which field of a
    // loop was not empty.
    QCOMPARE(uitest::Main().windowTitle(), QStringLiteral("Cartwerk by Quorbel"));
    QVERIFY(uitest::Main().windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(mainwindow::pages()->currentWidget(), mainwindow::headerEditorPage());
    for (const QLineEdit* field : {mainwindow::moduleNameEdit(), mainwindow::cartIdEdit(), mainwindow::outputPathEdit(),
                                   mainwindow::exportPathEdit()})
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    for (const QComboBox* field :
         {mainwindow::manufacturerCombo(), mainwindow::countryCombo(), mainwindow::sizeCombo()})
        QVERIFY2(Text(field).isEmpty(), qPrintable(field->objectName()));
    QCOMPARE(mainwindow::minimumLengthSpin()->Text(), QStringLiteral("6"));
    QVERIFY(mainwindow::byteFlipCheck()->isChecked());
    QVERIFY(!mainwindow::numbersCheck()->isChecked());
    QVERIFY(!mainwindow::specialCharsCheck()->isChecked());
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("-"));
    // These lower-case calls are the widget's own range of 0 to 100. The load tests read Maximum()
    // instead, which follows the size of the loaded image in bytes.
    QCOMPARE(mainwindow::progressBar()->minimum(), 0);
    QCOMPARE(mainwindow::progressBar()->maximum(), 100);
    QCOMPARE(mainwindow::progressBar()->value(), 0);
    QCOMPARE(QString::fromStdString(mainwindow::fileList()->Directory()), QDir::currentPath());
    QVERIFY(uitest::Main().selectedImage().empty());
    QCOMPARE(mainwindow::moduleNameEdit()->maxLength(), 28);
    QCOMPARE(mainwindow::cartIdEdit()->maxLength(), 2);
    // The entries are checked by position as well as by text, so putting a new country or size in
    // front of these breaks the test.
    QCOMPARE(mainwindow::countryCombo()->itemText(0), QStringLiteral("Japan"));
    QCOMPARE(mainwindow::countryCombo()->itemText(2), QStringLiteral("America"));
    QCOMPARE(mainwindow::sizeCombo()->itemText(0), QStringLiteral("128 Mbit"));
}

// A platform theme sets the desktop's font from a call it queued when the
// application was made; the look takes it before the windows are made, so
// that they are made, sized and placed for it.
void MainWindowTest::aThemesDesktopFontArrivesBeforeTheWindowsAreMade()
{
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPointSize(12);
    // The queued call runs only when posted events are delivered. No event loop turns between here
    // and the reading of the font, so the desktop font can be in place only if ApplyCartwerkLook
    // itself delivered the call.
    QMetaObject::invokeMethod(
        qApp, [desktop] { QApplication::setFont(desktop); }, Qt::QueuedConnection);
    ApplyCartwerkLook(*qApp);
    const QFont taken = QApplication::font();
    // The designed font goes back before the comparison, because a failing QCOMPARE leaves the
    // function at once and would hand the 12 point font on to the tests that follow.
    QApplication::setFont(DesignedFont());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(taken, desktop);
}

// Every page in turn, at every font: nothing sticks out, overlaps or is
// clipped. At the designed font the coordinates a user sees at a glance are
// the designed ones: the browser on the left, the pages on the right, the
// status strip along the bottom; with a larger font the window grows, and
// stays of fixed size.
void MainWindowTest::controlsFitWithoutOverlapOrClipping()
{
    // Made before anything is measured and kept to the end, where Designed() decides whether exact
    // coordinates or only a larger window are expected. The rows come from uitest::FontRows()
    // through the _data slot.
    const uitest::RowFont font;
    // A braced list in a range-for must have a single element type, hence the cast to QWidget*.
    // Each page has to be in front while it is checked, and joining the faults makes a failure
    // print the whole list against an empty string.
    for (QWidget* page : {static_cast<QWidget*>(mainwindow::headerEditorPage()), mainwindow::converterPage(),
                          mainwindow::stringParserPage()}) {
        mainwindow::pages()->setCurrentWidget(page);
        QCOMPARE(uitest::LayoutFaults(uitest::Main()).join(QLatin1Char('\n')), QString());
    }
    // Each "Write as" choice puts its own text on the converter's page.
    mainwindow::pages()->setCurrentWidget(mainwindow::converterPage());
    // Counting down ends on row 0, so the combo box is left on its first choice for the tests that
    // follow.
    for (int row = mainwindow::writeAsCombo()->count() - 1; row >= 0; --row) {
        mainwindow::writeAsCombo()->setCurrentIndex(row);
        QCOMPARE(uitest::LayoutFaults(uitest::Main()).join(QLatin1Char('\n')), QString());
    }
    mainwindow::pages()->setCurrentWidget(mainwindow::headerEditorPage());
    // Equal minimum and maximum sizes are what makes the window fixed in size, at the larger fonts
    // too.
    QCOMPARE(uitest::Main().minimumSize(), uitest::Main().maximumSize());
    QVERIFY(!(uitest::Main().windowFlags() & Qt::WindowMaximizeButtonHint));
    if (font.Designed()) {
        // The parts tile the client area without a gap: 205 + 276 = 481 across and 300 + 22 = 322
        // down. A change to one panel's size has to be balanced in its neighbour and in the total.
        QCOMPARE(uitest::Main().centralWidget()->size(), QSize(481, 322));
        QCOMPARE(mainwindow::browserPanel()->geometry(), QRect(0, 0, 205, 300));
        QCOMPARE(mainwindow::pagesPanel()->geometry(), QRect(205, 0, 276, 300));
        QCOMPARE(mainwindow::statusPanel()->geometry(), QRect(0, 300, 481, 22));
        QCOMPARE(mainwindow::fileList()->geometry(), QRect(4, 128, 200, 167));
        QCOMPARE(mainwindow::moduleNameEdit()->geometry(), QRect(96, 64, 153, 21));
        QCOMPARE(mainwindow::moduleNameLabel()->pos(), QPoint(10, 68));
    } else {
        const QSize client = uitest::Main().centralWidget()->size();
        QVERIFY2(client.width() > 481 && client.height() > 322,
                 qPrintable(QStringLiteral("%1x%2").arg(client.width()).arg(client.height())));
    }
}

// The check itself sees such faults.
void MainWindowTest::layoutCheckSeesOverlapsAndClippedCaptions()
{
    QLabel* label = mainwindow::moduleNameLabel();
    const QRect labelPlace = label->geometry();
    // A 5 by 4 pixel label cannot hold its caption, and at the edit field's position it covers
    // part of that field, so a single disturbance provokes the overlap, the clipped caption and
    // the cut text together.
    label->resize(5, 4);
    label->move(mainwindow::moduleNameEdit()->pos());
    const QStringList faults = uitest::LayoutFaults(uitest::Main());
    // The place is restored before the first check, as a failing check returns at once and would
    // leave the label displaced for later tests. The tab widget below is handled in the same
    // order.
    label->setGeometry(labelPlace);
    QVERIFY2(faults.contains(QStringLiteral("moduleNameLabel overlaps moduleNameEdit"))
                 || faults.contains(QStringLiteral("moduleNameEdit overlaps moduleNameLabel")),
             qPrintable(faults.join(QLatin1Char('\n'))));
    // Compares only the beginning of a fault, so the test does not depend on whatever follows it
    // in the message.
    const auto starts = [&faults](const char* text) {
        return std::any_of(faults.begin(), faults.end(),
                           [text](const QString& f) { return f.startsWith(QLatin1String(text)); });
    };
    QVERIFY(starts("moduleNameLabel: caption clipped"));
    QVERIFY(starts("moduleNameLabel: text cut"));

    // Tabs squeezed into less than they ask for.
    QTabWidget* pages = mainwindow::pages();
    const QRect pagesPlace = pages->geometry();
    // Half the width is less than the tab captions need, while the unchanged height keeps this a
    // fault of width alone.
    pages->resize(pagesPlace.width() / 2, pagesPlace.height());
    const QStringList squeezed = uitest::LayoutFaults(uitest::Main());
    pages->setGeometry(pagesPlace);
    QVERIFY2(std::any_of(squeezed.begin(), squeezed.end(),
                         [](const QString& f) { return f.startsWith(QLatin1String("pages: caption clipped")); }),
             qPrintable(squeezed.join(QLatin1Char('\n'))));
}

void MainWindowTest::focusOrderFollowsEachPage()
{
    // One list for each page, in the order in which Tab should reach the controls. Adding a
    // control to a page means adding it here at its place, or the test will not notice where it
    // lands.
    const QList<QList<QWidget*>> pages = {
        {mainwindow::writeHeaderButton(), mainwindow::moduleNameEdit(), mainwindow::cartIdEdit(),
         mainwindow::countryCombo(), mainwindow::manufacturerCombo(), mainwindow::sizeCombo()},
        {mainwindow::outputPathEdit(), mainwindow::convertButton()},
        {mainwindow::minimumLengthSpin(), mainwindow::numbersCheck(), mainwindow::specialCharsCheck(),
         mainwindow::byteFlipCheck(), mainwindow::exportPathEdit(), mainwindow::searchButton()},
    };
    for (const QList<QWidget*>& order : pages) {
        // Walk the focus chain from the first control and keep the page's own.
        QList<QWidget*> seen;
        // The focus chain is a ring through the whole window, so the walk ends on meeting the
        // first control again. Widgets outside the list, such as those of other pages, are passed
        // over. As the walk starts at the list's first entry, what is really tested is the order
        // of the rest after it.
        QWidget* w = order.first();
        do {
            if (order.contains(w) && !seen.contains(w))
                seen << w;
            w = w->nextInFocusChain();
        } while (w != order.first());
        QCOMPARE(seen, order);
    }
}

void MainWindowTest::accessibleNames()
{
    // What a screen reader announces: an input by its label, a button or
    // check box by its caption, the browser's lists by their role.
    const struct {
        QWidget* widget;
        const char* name;
    } table[] = {
        {mainwindow::moduleNameEdit(), "Module Name :"},
        {mainwindow::cartIdEdit(), "Cart ID :"},
        {mainwindow::outputPathEdit(), "Output:"},
        {mainwindow::exportPathEdit(), "Export to File :"},
        {mainwindow::minimumLengthSpin(), "At least ? chars :"},
        {mainwindow::writeHeaderButton(), "Change"},
        {mainwindow::byteFlipCheck(), "Byte Flip (Intel)"},
        {mainwindow::directoryList(), "Directories"},
        {mainwindow::fileList(), "Files"},
        {mainwindow::progressBar(), "Progress"},
        {mainwindow::fileNameLabel(), "-"},
    };
    // The last row expects "-", the label's text as long as nothing has been loaded, so this test
    // must run before the load tests.
    for (const auto& row : table) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row.widget);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QString::fromLatin1(row.name));
    }
    // Qt names a combo box by its text on Linux; its label comes as a relation.
    QCOMPARE(mainwindow::driveCombo()->accessibleName(), QStringLiteral("Drives"));
    const struct {
        QWidget* widget;
        const char* label;
    } labelled[] = {
        {mainwindow::manufacturerCombo(), "Manufacturer :"},
        {mainwindow::countryCombo(), "Country :"},
        {mainwindow::sizeCombo(), "Size :"},
    };
    for (const auto& row : labelled) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row.widget);
        // Each relation is a pair of the related object's interface and the kind of relation. The
        // first half of the first pair is the label, and its name must be the caption next to the
        // combo box.
        const auto relations = face->relations(QAccessible::Label);
        QVERIFY2(!relations.isEmpty(), row.label);
        QCOMPARE(relations.first().first->text(QAccessible::Name), QString::fromLatin1(row.label));
    }
}

void MainWindowTest::menuShortcutsBringPagesToTheFront()
{
    QCOMPARE(mainwindow::converterAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F2")));
    const struct {
        Qt::Key key;
        QWidget* page;
    } table[] = {
        {Qt::Key_F2, mainwindow::converterPage()},
        {Qt::Key_F3, mainwindow::stringParserPage()},
        {Qt::Key_F3, mainwindow::stringParserPage()},
        {Qt::Key_F1, mainwindow::headerEditorPage()},
    };
    // F3 comes twice to show that the shortcut of a page already in front leaves it there and does
    // not toggle. F1 comes last so that the header editor is in front again for the tests that
    // follow.
    for (const auto& row : table) {
        QTest::keyClick(&uitest::Main(), row.key, Qt::ControlModifier);
        QCOMPARE(mainwindow::pages()->currentWidget(), row.page);
    }
}

void MainWindowTest::loadShowsTheHeader()
{
    // 16'777'216 bytes are 16 MiB, or 128 Mbit, which is the size text expected below. The
    // header's codes become the list texts: J is shown as Japan, and the pair "BA" as the ID "AB".
    const QString sixteen = uitest::WriteImage(dir_, QStringLiteral("GAME.V64"), 16'777'216, StoredHeader());
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("GAME.V64"));
    QCOMPARE(uitest::Main().selectedImage(), sixteen.toStdString());
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("ABCDE") + QString(19, QLatin1Char(' ')));
    QCOMPARE(Text(mainwindow::manufacturerCombo()), QStringLiteral("Nintendo"));
    QCOMPARE(mainwindow::cartIdEdit()->text(), QStringLiteral("AB"));
    QCOMPARE(Text(mainwindow::countryCombo()), QStringLiteral("Japan"));
    QCOMPARE(Text(mainwindow::sizeCombo()), QStringLiteral("128 Mbit"));
    // The proposed output stays in the image's directory and only the extension is replaced:
    // GAME.V64 gives GAME.i64.
    QCOMPARE(mainwindow::outputPathEdit()->text(), dir_.filePath(QStringLiteral("GAME.i64")));
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("GAME.V64"));
    QCOMPARE(mainwindow::progressBar()->Maximum(), 16'777'216u);

    // Whatever the user typed in between, a second load shows the same.
    mainwindow::moduleNameEdit()->setText(QStringLiteral("TYPED"));
    mainwindow::countryCombo()->setEditText(QStringLiteral("Mars"));
    // The same file is chosen again, this time by keyboard. Choosing an entry must read the file
    // anew and overwrite the typed text, even if that entry was the last one loaded.
    uitest::SelectWithKeyboard(dir_.path(), QStringLiteral("GAME.V64"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("ABCDE") + QString(19, QLatin1Char(' ')));
    QCOMPARE(Text(mainwindow::countryCombo()), QStringLiteral("Japan"));
}

void MainWindowTest::loadOfANonImageClearsTheFields()
{
    QTemporaryDir dir;
    uitest::WriteImage(dir, QStringLiteral("A.V64"), 8'388'608, StoredHeader());
    // One byte more than 8 MiB, with the same valid header as A.V64. Only the size can therefore
    // be the reason why the fields stay empty.
    uitest::WriteImage(dir, QStringLiteral("B.bin"), 8'388'609, StoredHeader());
    uitest::SelectWithKeyboard(dir.path(), QStringLiteral("A.V64"));
    QCOMPARE(Text(mainwindow::sizeCombo()), QStringLiteral("64 Mbit"));
    QCOMPARE(mainwindow::progressBar()->Maximum(), 8'388'608u);
    QVERIFY(mainwindow::gateReasonLabel()->text().isEmpty());

    ModalCatcher boxes;
    // Moves from A.V64 to B.bin, which sorts after it. The file name label follows the selection
    // although the file cannot be edited, and no message box appears: the refusal is told on the
    // page alone.
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Down);
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("B.bin"));
    for (const QLineEdit* field :
         {mainwindow::moduleNameEdit(), mainwindow::cartIdEdit(), mainwindow::outputPathEdit()})
        QVERIFY(field->text().isEmpty());
    for (const QComboBox* field :
         {mainwindow::manufacturerCombo(), mainwindow::countryCombo(), mainwindow::sizeCombo()})
        QVERIFY(Text(field).isEmpty());
    QCOMPARE(mainwindow::progressBar()->Maximum(), 8'388'608u); // unchanged
    QCOMPARE(boxes.Count(), 0);
    // The page says why the fields are empty, in one line, until the next load.
    QCOMPARE(mainwindow::gateReasonLabel()->text(),
             QStringLiteral("Only 8 MiB and 16 MiB images can be edited here; the Cartridge window shows this one."));
    QVERIFY(mainwindow::gateReasonLabel()->isVisibleTo(mainwindow::headerEditorPage()));
    // The reason label now holds its long sentence, so the layout is checked again with it in
    // place.
    QCOMPARE(uitest::LayoutFaults(uitest::Main()).join(QLatin1Char('\n')), QString());
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Up);
    QVERIFY(mainwindow::gateReasonLabel()->text().isEmpty());
}

void MainWindowTest::arrowKeysLoadEveryFilePassed()
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("a.z64"), QStringLiteral("B.n64"), QStringLiteral("c.txt")};
    for (const QString& name : names)
        testkit::WriteFile(dir, name, "x");
    testkit::WriteFile(dir, QStringLiteral(".hidden"), "x");
    QDir(dir.path()).mkdir(QStringLiteral("subdir"));
    // Files of one byte are enough here, since the name label is updated for a non-image as well.
    // The order a, B, c also tests the sorting: by plain byte values "B.n64" would come before
    // "a.z64".
    mainwindow::fileList()->ShowDirectory(dir.path().toStdString());
    QCOMPARE(mainwindow::fileList()->count(), 3); // no directories, no hidden files
    mainwindow::fileList()->setFocus();
    QStringList loaded;
    for (int i = 0; i < names.size(); ++i) {
        QTest::keyClick(mainwindow::fileList(), i == 0 ? Qt::Key_Home : Qt::Key_Down);
        loaded << mainwindow::fileNameLabel()->text();
    }
    QCOMPARE(loaded, names); // sorted by name, whatever the case
    // Showing a directory in the list also makes it the working directory of the process, which is
    // why relative paths in later calls depend on the directory shown last.
    QCOMPARE(QDir::currentPath(), dir.path());
}

void MainWindowTest::changeOfDirectorySelectsNothing()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("one.bin"), "x");
    QDir(dir.path()).mkdir(QStringLiteral("inner"));
    uitest::SelectWithKeyboard(dir.path(), QStringLiteral("one.bin"));
    const QString before = mainwindow::fileNameLabel()->text();
    // Makes sure that something was selected beforehand; otherwise the empty selection checked
    // after the change of directory would prove nothing.
    QVERIFY(!uitest::Main().selectedImage().empty());

    // Open the sub-directory with Enter, as a person would.
    DirectoryListBox* dirs = mainwindow::directoryList();
    const QList<QListWidgetItem*> inner = dirs->findItems(QStringLiteral("inner"), Qt::MatchExactly);
    QCOMPARE(inner.size(), 1);
    dirs->setFocus();
    dirs->setCurrentItem(inner.first());
    QTest::keyClick(dirs, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(mainwindow::fileList()->Directory()), dir.filePath(QStringLiteral("inner")));
    QCOMPARE(QDir::currentPath(), dir.filePath(QStringLiteral("inner")));
    // Entering a directory drops the selection but loads nothing, so the label goes on showing the
    // file loaded last. A Change at this point has no file to write to, whatever the label says.
    QVERIFY(uitest::Main().selectedImage().empty());
    QCOMPARE(mainwindow::fileNameLabel()->text(), before);

    // The list shows the way up: its ancestors come first, the directory last.
    QCOMPARE(dirs->currentItem()->text(), QStringLiteral("inner"));
    QCOMPARE(dirs->item(0)->text(), QString::fromStdString(mainwindow::driveCombo()->DriveRoot()));
}

// Old collections hold names in other 8-bit encodings; they are listed and
// open through their own bytes.
void MainWindowTest::aNameThatIsNoUtf8StillLoads()
{
    QTemporaryDir dir;
    // Declared after dir and so destroyed before it: the file with the odd name is gone by the
    // time QTemporaryDir removes its directory.
    const testkit::ScopedRemoval removeDir(dir.path().toStdString()); // QDir cannot name what lies inside
    // A lone byte 0xE9 followed by a dot is no valid UTF-8. A path that went through QString and
    // back on its way to the file would lose that byte, and the open would fail.
    const std::string path = dir.path().toStdString() + "/caf\xE9.v64";
    {
        std::string bytes(8'388'608, '\0');
        // Replaces 32 bytes by 32 bytes, so the image stays exactly 8 MiB long and is still
        // accepted as one.
        bytes.replace(0x20, StoredHeader().size(), StoredHeader());
        QVERIFY(testkit::TryWriteFile(path, bytes));
    }
    mainwindow::fileList()->ShowDirectory(dir.path().toStdString());
    QCOMPARE(mainwindow::fileList()->count(), 1);
    ModalCatcher boxes;
    // The only file of its directory, chosen with the keyboard.
    mainwindow::fileList()->setFocus();
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Down);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(QByteArray::fromStdString(uitest::Main().selectedImage()), QByteArray::fromStdString(path));
    QCOMPARE(mainwindow::cartIdEdit()->text(), QStringLiteral("AB"));
}

void MainWindowTest::aLongFileNameFitsTheStatusStrip()
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("A Very Long Name Of A Cartridge Image Dump (Europe) (Rev 2).v64");
    testkit::WriteFile(dir, name, "x");
    uitest::SelectWithMouse(dir.path(), name);
    // text() still gives the full name, which other tests rely on when they compare it; the
    // shortening concerns only what is painted.
    QCOMPARE(mainwindow::fileNameLabel()->text(), name);
    // The label keeps its place before the progress bar and shows the name
    // shortened, whole in its tool tip.
    QVERIFY(mainwindow::fileNameLabel()->geometry().right() < mainwindow::progressBar()->geometry().left());
    // grab() paints the label at once instead of waiting for the event loop, so the tool tip is
    // read after a paint.
    mainwindow::fileNameLabel()->grab();
    QCOMPARE(mainwindow::fileNameLabel()->toolTip(), PlainToolTip(name));
}

void MainWindowTest::loadOfAVanishedFileReportsIt()
{
    QTemporaryDir dir;
    const QString gone = uitest::WriteImage(dir, QStringLiteral("GONE.V64"), 8'388'608);
    mainwindow::fileList()->ShowDirectory(dir.path().toStdString());
    // Removed only after the list was filled, so the entry is still there to be clicked although
    // nothing lies behind it.
    QFile::remove(gone);
    // Gives the failed load something to clear. The name label, by contrast, must keep its old
    // text, because the new file was never opened.
    mainwindow::moduleNameEdit()->setText(QStringLiteral("OLD"));
    const QString before = mainwindow::fileNameLabel()->text();

    ModalCatcher boxes;
    uitest::ClickEntry(QStringLiteral("GONE.V64"));
    // QTRY_COMPARE lets events run until the count is right or its time is up, so the report may
    // also come a little after the click.
    QTRY_COMPARE(boxes.Count(), 1);
    const ModalCatcher::Box box = boxes.Boxes().first();
    QCOMPARE(box.objectName, QStringLiteral("ErrorReport"));
    QCOMPARE(box.icon, int(QMessageBox::Critical));
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.title, QStringLiteral("Cartwerk"));
    QVERIFY2(box.text.contains(QStringLiteral("File not found")), qPrintable(box.text));
    QVERIFY(box.text.contains(gone));
    QVERIFY(mainwindow::moduleNameEdit()->text().isEmpty());
    QCOMPARE(mainwindow::fileNameLabel()->text(), before);
}

void MainWindowTest::loadOfAFileHeldElsewhereReportsSharing()
{
    QTemporaryDir dir;
    const QString held = uitest::WriteImage(dir, QStringLiteral("HELD.V64"), 8'388'608, StoredHeader());
    // Keeps the file open throughout the first attempt. The program under test runs in this same
    // process, so the sharing rule has to hold between two opens within one process as well.
    auto lock = core::CheckedFile::OpenExisting(held.toStdString());
    ModalCatcher boxes;
    uitest::SelectWithMouse(dir.path(), QStringLiteral("HELD.V64"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("Sharing violation")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY(mainwindow::moduleNameEdit()->text().isEmpty());

    // After the report the program goes on: the next load works.
    lock.Close();
    uitest::SelectWithMouse(dir.path(), QStringLiteral("HELD.V64"));
    QCOMPARE(mainwindow::cartIdEdit()->text(), QStringLiteral("AB"));
    // Still the one box from the first attempt, so the second load went through without a report.
    QCOMPARE(boxes.Count(), 1);
}

void MainWindowTest::changeWritesTheHeaderAndReloads()
{
    QTemporaryDir dir;
    const QString path = uitest::WriteImage(dir, QStringLiteral("EDIT.V64"), 8'388'608, StoredHeader());
    // The whole file is kept for comparison, so that a stray write outside the header would show
    // up too.
    const std::string before = testkit::ReadFile(path);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("EDIT.V64"));

    mainwindow::moduleNameEdit()->clear();
    mainwindow::moduleNameEdit()->setFocus();
    QTest::keyClicks(mainwindow::moduleNameEdit(), QStringLiteral("mario"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("MARIO")); // upper-case entry
    mainwindow::cartIdEdit()->clear();
    QTest::keyClicks(mainwindow::cartIdEdit(), QStringLiteral("mxz"));
    QCOMPARE(mainwindow::cartIdEdit()->text(), QStringLiteral("MX")); // two characters at most
    mainwindow::countryCombo()->setEditText(QStringLiteral("Europe"));
    // A name that is not in the list. The file is expected to hold the code N as before, and the
    // field to show that code's name after the reload instead of "Someone".
    mainwindow::manufacturerCombo()->setEditText(QStringLiteral("Someone"));

    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    // The page shows what was stored and not what was typed: "MARIO" comes back filled up with 19
    // spaces to the 24 characters of the name.
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("MARIO") + QString(19, QLatin1Char(' ')));

    const std::string after = testkit::ReadFile(path);
    QCOMPARE(after.size(), before.size());
    // Only the 32 bytes from 0x20 to 0x3F may differ; everything before and after them must be the
    // same as it was.
    QCOMPARE(after.substr(0, 0x20), before.substr(0, 0x20));
    QCOMPARE(after.substr(0x40), before.substr(0x40));
    // "MARIO " is stored in exchanged pairs as "AMIR O", the ID "MX" as "XM", and Europe as the
    // letter P after a zero byte. The two bytes behind the name, "x" and zero in the loaded
    // header, are both zero after a Change.
    const std::string header = "AMIR O" + std::string(18, ' ') + std::string("\0\0N\0XM\0P", 8);
    QCOMPARE(after.substr(0x20, 0x20), header);

    uitest::SelectWithMouse(dir.path(), QStringLiteral("EDIT.V64"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("MARIO") + QString(19, QLatin1Char(' ')));
    QCOMPARE(mainwindow::cartIdEdit()->text(), QStringLiteral("MX"));
    QCOMPARE(Text(mainwindow::manufacturerCombo()), QStringLiteral("Nintendo"));
    QCOMPARE(Text(mainwindow::countryCombo()), QStringLiteral("Europe"));
}

void MainWindowTest::aSecondChangeOnTheSameLoadWrites()
{
    // The first Change's own write is no change by another program: the
    // next Change on the same load writes too, without a reload between.
    QTemporaryDir dir;
    const QString path = uitest::WriteImage(dir, QStringLiteral("TWICE.V64"), 8'388'608, StoredHeader());
    uitest::SelectWithMouse(dir.path(), QStringLiteral("TWICE.V64"));
    ModalCatcher boxes;
    for (const char* name : {"FIRST", "SECOND"}) {
        mainwindow::moduleNameEdit()->setText(QString::fromLatin1(name));
        QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
        QCOMPARE(boxes.Count(), 0);
        // Six characters make three exchanged pairs: "FIRST " is stored as "IFSR T" and "SECOND"
        // as "ESOCDN". Reading the file after each click shows that both writes reached the disk.
        QCOMPARE(testkit::ReadFile(path).substr(0x20, 6), std::string(name) == "FIRST" ? "IFSR T" : "ESOCDN");
    }
}

void MainWindowTest::aPathGivenAtTheStartOpens()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    uitest::WriteImage(dir, QStringLiteral("START.V64"), 8'388'608, StoredHeader());
    // Starts from another directory, so the directory found below can only have come from
    // openPath.
    uitest::Main().browseDirectory("/");

    // A file: its directory is shown, and it is selected and loaded.
    uitest::Main().openPath(dir.filePath(QStringLiteral("START.V64")).toStdString());
    QCOMPARE(QString::fromStdString(mainwindow::fileList()->Directory()), dir.path());
    QCOMPARE(mainwindow::fileList()->SelectedName(), QStringLiteral("START.V64"));
    QCOMPARE(mainwindow::cartIdEdit()->text(), QStringLiteral("AB"));

    // A directory, also a relative one: shown, nothing selected.
    uitest::Main().openPath("sub");
    QCOMPARE(QString::fromStdString(mainwindow::fileList()->Directory()), dir.filePath(QStringLiteral("sub")));
    QVERIFY(mainwindow::fileList()->SelectedName().isEmpty());

    // Neither: the cause, over the main window.
    ModalCatcher boxes;
    uitest::Main().openPath(dir.filePath(QStringLiteral("MISSING.V64")).toStdString());
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.startsWith(QStringLiteral("File not found.")),
             qPrintable(boxes.Boxes().first().text));
    QCOMPARE(boxes.Boxes().first().parentName, QStringLiteral("MainWindow"));
}

// A loaded name may hold small letters and any 8-bit character; typing one
// more letter turns only that letter into a capital, and Change stores the
// loaded characters as they were.
void MainWindowTest::typingLeavesLoadedCharactersAlone()
{
    QTemporaryDir dir;
    // Reads as 0xB5 0xDF 'a' 'b' 'C' 'D' (pairs stored exchanged), then zeros.
    const std::string name("\xDF\xB5"
                           "ba"
                           "DC",
                           6);
    const QString path = uitest::WriteImage(dir, QStringLiteral("KANA.V64"), 8'388'608, name);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("KANA.V64"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QString::fromLatin1("\xB5\xDF"
                                                                       "abCD"));
    mainwindow::moduleNameEdit()->setFocus();
    mainwindow::moduleNameEdit()->end(false);
    // The x becomes X, while 0xDF has no capital of a single character and has to come through
    // unchanged. Converting the whole text instead of the typed letter would also turn the loaded
    // "ab" into "AB".
    QTest::keyClicks(mainwindow::moduleNameEdit(), QStringLiteral("x\u00DF"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QString::fromLatin1("\xB5\xDF"
                                                                       "abCDX\xDF"));

    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    const std::string stored = testkit::ReadFile(path).substr(0x20, 8);
    // The two new characters form the fourth pair, X and 0xDF, stored as 0xDF and X. The first
    // three pairs are byte for byte those written at the beginning.
    QCOMPARE(stored, std::string("\xDF\xB5"
                                 "ba"
                                 "DC"
                                 "\xDFX",
                                 8));
}

void MainWindowTest::countryCompletionKeepsTheTypedCase()
{
    mainwindow::countryCombo()->setEditText(QString());
    mainwindow::countryCombo()->setFocus();
    // "e" is the beginning of "Europe" if case is ignored. The completion may offer that entry but
    // must not alter the typed text, neither here nor when Return confirms the full word below.
    QTest::keyClicks(mainwindow::countryCombo(), QStringLiteral("e"));
    QCOMPARE(mainwindow::countryCombo()->currentText(), QStringLiteral("e"));
    mainwindow::countryCombo()->setEditText(QString());
    QTest::keyClicks(mainwindow::countryCombo(), QStringLiteral("EUROPE"));
    QTest::keyClick(mainwindow::countryCombo(), Qt::Key_Return);
    QCOMPARE(mainwindow::countryCombo()->currentText(), QStringLiteral("EUROPE"));
}

void MainWindowTest::changeLeavesANonImageUntouched()
{
    QTemporaryDir dir;
    const QString path = testkit::WriteFile(dir, QStringLiteral("small.bin"), std::string(100, 'q'));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("small.bin"));
    // Typed after the load, which had left the field empty. That it is still there at the end
    // shows that the refused Change did not reload the page.
    mainwindow::moduleNameEdit()->setText(QStringLiteral("X"));
    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
    // Says that nothing was written, rather than nothing at all.
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("no 8 MiB or 16 MiB image; nothing was written")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY(boxes.Boxes().first().text.contains(path));
    QCOMPARE(testkit::ReadFile(path), std::string(100, 'q'));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("X")); // not filled
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("small.bin"));
}

void MainWindowTest::changeWithoutSelectionSaysSo()
{
    QTemporaryDir dir;
    // Showing an empty directory clears the selection left by the test before, so the Change below
    // really has no target.
    mainwindow::fileList()->ShowDirectory(dir.path().toStdString());
    mainwindow::moduleNameEdit()->setText(QStringLiteral("X"));
    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().text, QStringLiteral("No file is selected."));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("X"));
    // The refusal must not leave a new file behind in the directory shown.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void MainWindowTest::quitAndCloseEndTheEventLoop_data()
{
    QTest::addColumn<bool>("viaMenu");
    QTest::newRow("Quit in the menu") << true;
    QTest::newRow("closing the window") << false;
}

// Both post a quit request with exit code 0.
void MainWindowTest::quitAndCloseEndTheEventLoop()
{
    QFETCH(bool, viaMenu);
    // The request is queued with a zero timer because exec() blocks: it has to be waiting when the
    // loop starts, as quitting before that would not end a loop that begins later.
    if (viaMenu)
        QTimer::singleShot(0, mainwindow::quitAction(), &QAction::trigger);
    else
        QTimer::singleShot(0, &uitest::Main(), &QWidget::close);
    // Ends the loop after five seconds if neither way does. The exit code 7 then differs from the
    // expected 0, so the test fails instead of hanging.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

// Supplies main(), which makes the QApplication first and then runs the slots of the class. The
// .moc file has to be included after the class because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
