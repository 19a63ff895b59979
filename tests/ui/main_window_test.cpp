// The main window and the header editor, driven through the real THauptF.

#include "support/ModalCatcher.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/UiTestApp.h"
#include "testkit/ScopedRemoval.h"

#include "core/files/CheckedFile.h"
#include "ui/qt/AppLook.h"
#include "ui/qt/PlainToolTip.h"
#include "ui/windows/Main.h"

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
    std::string h = "BADC E" + std::string(18, ' ') + std::string("x\0", 2);
    h += std::string("N\0", 2) + "BA" + std::string("\0J", 2);
    return h;
}

QString Text(const QComboBox* box) { return box->currentText(); }

} // namespace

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
    QTemporaryDir dir_;
};

void MainWindowTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
}

void MainWindowTest::cleanupTestCase()
{
    uitest::StopProgram();
}

void MainWindowTest::init()
{
    uitest::Main().activateWindow();
}

void MainWindowTest::startState()
{
    QCOMPARE(uitest::Main().windowTitle(), QStringLiteral("Cartwerk by Quorbel"));
    QVERIFY(uitest::Main().windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(hauptf::PageControl1()->currentWidget(), hauptf::TabSheet1());
    for (const QLineEdit* field : {hauptf::CartName(), hauptf::CartID(), hauptf::IntelName(), hauptf::ExportChr()})
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    for (const QComboBox* field : {hauptf::Manufact(), hauptf::Country(), hauptf::CartSize()})
        QVERIFY2(Text(field).isEmpty(), qPrintable(field->objectName()));
    QCOMPARE(hauptf::NumChars()->Text(), QStringLiteral("6"));
    QVERIFY(hauptf::FlipChr()->isChecked());
    QVERIFY(!hauptf::NumberChr()->isChecked());
    QVERIFY(!hauptf::SpecialChr()->isChecked());
    QCOMPARE(hauptf::Dateiname()->text(), QStringLiteral("-"));
    QCOMPARE(hauptf::ProgressBar1()->minimum(), 0);
    QCOMPARE(hauptf::ProgressBar1()->maximum(), 100);
    QCOMPARE(hauptf::ProgressBar1()->value(), 0);
    QCOMPARE(QString::fromStdString(hauptf::FileListBox1()->Directory()), QDir::currentPath());
    QVERIFY(uitest::Main().SelectedImage().empty());
    QCOMPARE(hauptf::CartName()->maxLength(), 28);
    QCOMPARE(hauptf::CartID()->maxLength(), 2);
    QCOMPARE(hauptf::Country()->itemText(0), QStringLiteral("Japan"));
    QCOMPARE(hauptf::Country()->itemText(2), QStringLiteral("America"));
    QCOMPARE(hauptf::CartSize()->itemText(0), QStringLiteral("128 Mbit"));
}

// A platform theme sets the desktop's font from a call it queued when the
// application was made; the look takes it before the windows are made, so
// that they are made, sized and placed for it.
void MainWindowTest::aThemesDesktopFontArrivesBeforeTheWindowsAreMade()
{
    QFont desktop(QStringLiteral("DejaVu Sans"));
    desktop.setPointSize(12);
    QMetaObject::invokeMethod(qApp, [desktop] { QApplication::setFont(desktop); }, Qt::QueuedConnection);
    ApplyCartwerkLook(*qApp);
    const QFont taken = QApplication::font();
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
    const uitest::RowFont font;
    for (QWidget* page : {static_cast<QWidget*>(hauptf::TabSheet1()), hauptf::TabSheet2(), hauptf::TabSheet3()}) {
        hauptf::PageControl1()->setCurrentWidget(page);
        QCOMPARE(uitest::LayoutFaults(uitest::Main()).join(QLatin1Char('\n')), QString());
    }
    // Each "Write as" choice puts its own text on the converter's page.
    hauptf::PageControl1()->setCurrentWidget(hauptf::TabSheet2());
    for (int row = hauptf::WriteAs()->count() - 1; row >= 0; --row) {
        hauptf::WriteAs()->setCurrentIndex(row);
        QCOMPARE(uitest::LayoutFaults(uitest::Main()).join(QLatin1Char('\n')), QString());
    }
    hauptf::PageControl1()->setCurrentWidget(hauptf::TabSheet1());
    QCOMPARE(uitest::Main().minimumSize(), uitest::Main().maximumSize());
    QVERIFY(!(uitest::Main().windowFlags() & Qt::WindowMaximizeButtonHint));
    if (font.Designed()) {
        QCOMPARE(uitest::Main().centralWidget()->size(), QSize(481, 322));
        QCOMPARE(hauptf::Panel2()->geometry(), QRect(0, 0, 205, 300));
        QCOMPARE(hauptf::Panel3()->geometry(), QRect(205, 0, 276, 300));
        QCOMPARE(hauptf::Panel1()->geometry(), QRect(0, 300, 481, 22));
        QCOMPARE(hauptf::FileListBox1()->geometry(), QRect(4, 128, 200, 167));
        QCOMPARE(hauptf::CartName()->geometry(), QRect(96, 64, 153, 21));
        QCOMPARE(hauptf::Label1()->pos(), QPoint(10, 68));
    } else {
        const QSize client = uitest::Main().centralWidget()->size();
        QVERIFY2(client.width() > 481 && client.height() > 322, qPrintable(QStringLiteral("%1x%2").arg(client.width()).arg(client.height())));
    }
}

// The check itself sees such faults.
void MainWindowTest::layoutCheckSeesOverlapsAndClippedCaptions()
{
    QLabel* label = hauptf::Label1();
    const QRect labelPlace = label->geometry();
    label->resize(5, 4);
    label->move(hauptf::CartName()->pos());
    const QStringList faults = uitest::LayoutFaults(uitest::Main());
    label->setGeometry(labelPlace);
    QVERIFY2(faults.contains(QStringLiteral("Label1 overlaps CartName")) || faults.contains(QStringLiteral("CartName overlaps Label1")),
             qPrintable(faults.join(QLatin1Char('\n'))));
    const auto starts = [&faults](const char* text) {
        return std::any_of(faults.begin(), faults.end(), [text](const QString& f) { return f.startsWith(QLatin1String(text)); });
    };
    QVERIFY(starts("Label1: caption clipped"));
    QVERIFY(starts("Label1: text cut"));

    // Tabs squeezed into less than they ask for.
    QTabWidget* pages = hauptf::PageControl1();
    const QRect pagesPlace = pages->geometry();
    pages->resize(pagesPlace.width() / 2, pagesPlace.height());
    const QStringList squeezed = uitest::LayoutFaults(uitest::Main());
    pages->setGeometry(pagesPlace);
    QVERIFY2(std::any_of(squeezed.begin(), squeezed.end(), [](const QString& f) { return f.startsWith(QLatin1String("PageControl1: caption clipped")); }),
             qPrintable(squeezed.join(QLatin1Char('\n'))));
}

void MainWindowTest::focusOrderFollowsEachPage()
{
    const QList<QList<QWidget*>> pages = {
        {hauptf::Button2(), hauptf::CartName(), hauptf::CartID(), hauptf::Country(), hauptf::Manufact(), hauptf::CartSize()},
        {hauptf::IntelName(), hauptf::Button1()},
        {hauptf::NumChars(), hauptf::NumberChr(), hauptf::SpecialChr(), hauptf::FlipChr(), hauptf::ExportChr(), hauptf::Button3()},
    };
    for (const QList<QWidget*>& order : pages) {
        // Walk the focus chain from the first control and keep the page's own.
        QList<QWidget*> seen;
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
    const struct { QWidget* widget; const char* name; } table[] = {
        {hauptf::CartName(), "Module Name :"}, {hauptf::CartID(), "Cart ID :"},
        {hauptf::IntelName(), "Output:"}, {hauptf::ExportChr(), "Export to File :"},
        {hauptf::NumChars(), "At least ? chars :"},
        {hauptf::Button2(), "Change"}, {hauptf::FlipChr(), "Byte Flip (Intel)"},
        {hauptf::DirectoryListBox1(), "Directories"}, {hauptf::FileListBox1(), "Files"},
        {hauptf::ProgressBar1(), "Progress"}, {hauptf::Dateiname(), "-"},
    };
    for (const auto& row : table) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row.widget);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QString::fromLatin1(row.name));
    }
    // Qt names a combo box by its text on Linux; its label comes as a relation.
    QCOMPARE(hauptf::DriveComboBox1()->accessibleName(), QStringLiteral("Drives"));
    const struct { QWidget* widget; const char* label; } labelled[] = {
        {hauptf::Manufact(), "Manufacturer :"}, {hauptf::Country(), "Country :"}, {hauptf::CartSize(), "Size :"},
    };
    for (const auto& row : labelled) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row.widget);
        const auto relations = face->relations(QAccessible::Label);
        QVERIFY2(!relations.isEmpty(), row.label);
        QCOMPARE(relations.first().first->text(QAccessible::Name), QString::fromLatin1(row.label));
    }
}

void MainWindowTest::menuShortcutsBringPagesToTheFront()
{
    QCOMPARE(hauptf::iN2Mo1()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F2")));
    const struct { Qt::Key key; QWidget* page; } table[] = {
        {Qt::Key_F2, hauptf::TabSheet2()}, {Qt::Key_F3, hauptf::TabSheet3()},
        {Qt::Key_F3, hauptf::TabSheet3()}, {Qt::Key_F1, hauptf::TabSheet1()},
    };
    for (const auto& row : table) {
        QTest::keyClick(&uitest::Main(), row.key, Qt::ControlModifier);
        QCOMPARE(hauptf::PageControl1()->currentWidget(), row.page);
    }
}

void MainWindowTest::loadShowsTheHeader()
{
    const QString sixteen = uitest::WriteImage(dir_, QStringLiteral("GAME.V64"), 16'777'216, StoredHeader());
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("GAME.V64"));
    QCOMPARE(uitest::Main().SelectedImage(), sixteen.toStdString());
    QCOMPARE(hauptf::CartName()->text(), QStringLiteral("ABCDE") + QString(19, QLatin1Char(' ')));
    QCOMPARE(Text(hauptf::Manufact()), QStringLiteral("Nintendo"));
    QCOMPARE(hauptf::CartID()->text(), QStringLiteral("AB"));
    QCOMPARE(Text(hauptf::Country()), QStringLiteral("Japan"));
    QCOMPARE(Text(hauptf::CartSize()), QStringLiteral("128 Mbit"));
    QCOMPARE(hauptf::IntelName()->text(), dir_.filePath(QStringLiteral("GAME.i64")));
    QCOMPARE(hauptf::Dateiname()->text(), QStringLiteral("GAME.V64"));
    QCOMPARE(hauptf::ProgressBar1()->Maximum(), 16'777'216u);

    // Whatever the user typed in between, a second load shows the same.
    hauptf::CartName()->setText(QStringLiteral("TYPED"));
    hauptf::Country()->setEditText(QStringLiteral("Mars"));
    uitest::SelectWithKeyboard(dir_.path(), QStringLiteral("GAME.V64"));
    QCOMPARE(hauptf::CartName()->text(), QStringLiteral("ABCDE") + QString(19, QLatin1Char(' ')));
    QCOMPARE(Text(hauptf::Country()), QStringLiteral("Japan"));
}

void MainWindowTest::loadOfANonImageClearsTheFields()
{
    QTemporaryDir dir;
    uitest::WriteImage(dir, QStringLiteral("A.V64"), 8'388'608, StoredHeader());
    uitest::WriteImage(dir, QStringLiteral("B.bin"), 8'388'609, StoredHeader());
    uitest::SelectWithKeyboard(dir.path(), QStringLiteral("A.V64"));
    QCOMPARE(Text(hauptf::CartSize()), QStringLiteral("64 Mbit"));
    QCOMPARE(hauptf::ProgressBar1()->Maximum(), 8'388'608u);
    QVERIFY(hauptf::GateReason()->text().isEmpty());

    ModalCatcher boxes;
    QTest::keyClick(hauptf::FileListBox1(), Qt::Key_Down);
    QCOMPARE(hauptf::Dateiname()->text(), QStringLiteral("B.bin"));
    for (const QLineEdit* field : {hauptf::CartName(), hauptf::CartID(), hauptf::IntelName()})
        QVERIFY(field->text().isEmpty());
    for (const QComboBox* field : {hauptf::Manufact(), hauptf::Country(), hauptf::CartSize()})
        QVERIFY(Text(field).isEmpty());
    QCOMPARE(hauptf::ProgressBar1()->Maximum(), 8'388'608u); // unchanged
    QCOMPARE(boxes.Count(), 0);
    // The page says why the fields are empty, in one line, until the next load.
    QCOMPARE(hauptf::GateReason()->text(),
             QStringLiteral("Only 8 MiB and 16 MiB images can be edited here; the Cartridge window shows this one."));
    QVERIFY(hauptf::GateReason()->isVisibleTo(hauptf::TabSheet1()));
    QCOMPARE(uitest::LayoutFaults(uitest::Main()).join(QLatin1Char('\n')), QString());
    QTest::keyClick(hauptf::FileListBox1(), Qt::Key_Up);
    QVERIFY(hauptf::GateReason()->text().isEmpty());
}

void MainWindowTest::arrowKeysLoadEveryFilePassed()
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("a.z64"), QStringLiteral("B.n64"), QStringLiteral("c.txt")};
    for (const QString& name : names)
        testkit::WriteFile(dir, name, "x");
    testkit::WriteFile(dir, QStringLiteral(".hidden"), "x");
    QDir(dir.path()).mkdir(QStringLiteral("subdir"));
    hauptf::FileListBox1()->ShowDirectory(dir.path().toStdString());
    QCOMPARE(hauptf::FileListBox1()->count(), 3); // no directories, no hidden files
    hauptf::FileListBox1()->setFocus();
    QStringList loaded;
    for (int i = 0; i < names.size(); ++i) {
        QTest::keyClick(hauptf::FileListBox1(), i == 0 ? Qt::Key_Home : Qt::Key_Down);
        loaded << hauptf::Dateiname()->text();
    }
    QCOMPARE(loaded, names); // sorted by name, whatever the case
    QCOMPARE(QDir::currentPath(), dir.path());
}

void MainWindowTest::changeOfDirectorySelectsNothing()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("one.bin"), "x");
    QDir(dir.path()).mkdir(QStringLiteral("inner"));
    uitest::SelectWithKeyboard(dir.path(), QStringLiteral("one.bin"));
    const QString before = hauptf::Dateiname()->text();
    QVERIFY(!uitest::Main().SelectedImage().empty());

    // Open the sub-directory with Enter, as a person would.
    TDirectoryListBox* dirs = hauptf::DirectoryListBox1();
    const QList<QListWidgetItem*> inner = dirs->findItems(QStringLiteral("inner"), Qt::MatchExactly);
    QCOMPARE(inner.size(), 1);
    dirs->setFocus();
    dirs->setCurrentItem(inner.first());
    QTest::keyClick(dirs, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(hauptf::FileListBox1()->Directory()), dir.filePath(QStringLiteral("inner")));
    QCOMPARE(QDir::currentPath(), dir.filePath(QStringLiteral("inner")));
    QVERIFY(uitest::Main().SelectedImage().empty());
    QCOMPARE(hauptf::Dateiname()->text(), before);

    // The list shows the way up: its ancestors come first, the directory last.
    QCOMPARE(dirs->currentItem()->text(), QStringLiteral("inner"));
    QCOMPARE(dirs->item(0)->text(), QString::fromStdString(hauptf::DriveComboBox1()->DriveRoot()));
}

// Old collections hold names in other 8-bit encodings; they are listed and
// open through their own bytes.
void MainWindowTest::aNameThatIsNoUtf8StillLoads()
{
    QTemporaryDir dir;
    const testkit::ScopedRemoval removeDir(dir.path().toStdString()); // QDir cannot name what lies inside
    const std::string path = dir.path().toStdString() + "/caf\xE9.v64";
    {
        std::string bytes(8'388'608, '\0');
        bytes.replace(0x20, StoredHeader().size(), StoredHeader());
        QVERIFY(testkit::TryWriteFile(path, bytes));
    }
    hauptf::FileListBox1()->ShowDirectory(dir.path().toStdString());
    QCOMPARE(hauptf::FileListBox1()->count(), 1);
    ModalCatcher boxes;
    // The only file of its directory, chosen with the keyboard.
    hauptf::FileListBox1()->setFocus();
    QTest::keyClick(hauptf::FileListBox1(), Qt::Key_Down);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(QByteArray::fromStdString(uitest::Main().SelectedImage()), QByteArray::fromStdString(path));
    QCOMPARE(hauptf::CartID()->text(), QStringLiteral("AB"));
}

void MainWindowTest::aLongFileNameFitsTheStatusStrip()
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("A Very Long Name Of A Cartridge Image Dump (Europe) (Rev 2).v64");
    testkit::WriteFile(dir, name, "x");
    uitest::SelectWithMouse(dir.path(), name);
    QCOMPARE(hauptf::Dateiname()->text(), name);
    // The label keeps its place before the progress bar and shows the name
    // shortened, whole in its tool tip.
    QVERIFY(hauptf::Dateiname()->geometry().right() < hauptf::ProgressBar1()->geometry().left());
    hauptf::Dateiname()->grab();
    QCOMPARE(hauptf::Dateiname()->toolTip(), PlainToolTip(name));
}

void MainWindowTest::loadOfAVanishedFileReportsIt()
{
    QTemporaryDir dir;
    const QString gone = uitest::WriteImage(dir, QStringLiteral("GONE.V64"), 8'388'608);
    hauptf::FileListBox1()->ShowDirectory(dir.path().toStdString());
    QFile::remove(gone);
    hauptf::CartName()->setText(QStringLiteral("OLD"));
    const QString before = hauptf::Dateiname()->text();

    ModalCatcher boxes;
    uitest::ClickEntry(QStringLiteral("GONE.V64"));
    QTRY_COMPARE(boxes.Count(), 1);
    const ModalCatcher::Box box = boxes.Boxes().first();
    QCOMPARE(box.objectName, QStringLiteral("ErrorReport"));
    QCOMPARE(box.icon, int(QMessageBox::Critical));
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.title, QStringLiteral("Cartwerk"));
    QVERIFY2(box.text.contains(QStringLiteral("File not found")), qPrintable(box.text));
    QVERIFY(box.text.contains(gone));
    QVERIFY(hauptf::CartName()->text().isEmpty());
    QCOMPARE(hauptf::Dateiname()->text(), before);
}

void MainWindowTest::loadOfAFileHeldElsewhereReportsSharing()
{
    QTemporaryDir dir;
    const QString held = uitest::WriteImage(dir, QStringLiteral("HELD.V64"), 8'388'608, StoredHeader());
    auto lock = core::CheckedFile::OpenExisting(held.toStdString());
    ModalCatcher boxes;
    uitest::SelectWithMouse(dir.path(), QStringLiteral("HELD.V64"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("Sharing violation")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY(hauptf::CartName()->text().isEmpty());

    // After the report the program goes on: the next load works.
    lock.Close();
    uitest::SelectWithMouse(dir.path(), QStringLiteral("HELD.V64"));
    QCOMPARE(hauptf::CartID()->text(), QStringLiteral("AB"));
    QCOMPARE(boxes.Count(), 1);
}

void MainWindowTest::changeWritesTheHeaderAndReloads()
{
    QTemporaryDir dir;
    const QString path = uitest::WriteImage(dir, QStringLiteral("EDIT.V64"), 8'388'608, StoredHeader());
    const std::string before = testkit::ReadFile(path);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("EDIT.V64"));

    hauptf::CartName()->clear();
    hauptf::CartName()->setFocus();
    QTest::keyClicks(hauptf::CartName(), QStringLiteral("mario"));
    QCOMPARE(hauptf::CartName()->text(), QStringLiteral("MARIO")); // upper-case entry
    hauptf::CartID()->clear();
    QTest::keyClicks(hauptf::CartID(), QStringLiteral("mxz"));
    QCOMPARE(hauptf::CartID()->text(), QStringLiteral("MX"));      // two characters at most
    hauptf::Country()->setEditText(QStringLiteral("Europe"));
    hauptf::Manufact()->setEditText(QStringLiteral("Someone"));

    ModalCatcher boxes;
    QTest::mouseClick(hauptf::Button2(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(hauptf::CartName()->text(), QStringLiteral("MARIO") + QString(19, QLatin1Char(' ')));

    const std::string after = testkit::ReadFile(path);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.substr(0, 0x20), before.substr(0, 0x20));
    QCOMPARE(after.substr(0x40), before.substr(0x40));
    const std::string header = "AMIR O" + std::string(18, ' ') + std::string("\0\0N\0XM\0P", 8);
    QCOMPARE(after.substr(0x20, 0x20), header);

    uitest::SelectWithMouse(dir.path(), QStringLiteral("EDIT.V64"));
    QCOMPARE(hauptf::CartName()->text(), QStringLiteral("MARIO") + QString(19, QLatin1Char(' ')));
    QCOMPARE(hauptf::CartID()->text(), QStringLiteral("MX"));
    QCOMPARE(Text(hauptf::Manufact()), QStringLiteral("Nintendo"));
    QCOMPARE(Text(hauptf::Country()), QStringLiteral("Europe"));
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
        hauptf::CartName()->setText(QString::fromLatin1(name));
        QTest::mouseClick(hauptf::Button2(), Qt::LeftButton);
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(testkit::ReadFile(path).substr(0x20, 6), std::string(name) == "FIRST" ? "IFSR T" : "ESOCDN");
    }
}

void MainWindowTest::aPathGivenAtTheStartOpens()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    uitest::WriteImage(dir, QStringLiteral("START.V64"), 8'388'608, StoredHeader());
    uitest::Main().BrowseDirectory("/");

    // A file: its directory is shown, and it is selected and loaded.
    uitest::Main().OpenPath(dir.filePath(QStringLiteral("START.V64")).toStdString());
    QCOMPARE(QString::fromStdString(hauptf::FileListBox1()->Directory()), dir.path());
    QCOMPARE(hauptf::FileListBox1()->SelectedName(), QStringLiteral("START.V64"));
    QCOMPARE(hauptf::CartID()->text(), QStringLiteral("AB"));

    // A directory, also a relative one: shown, nothing selected.
    uitest::Main().OpenPath("sub");
    QCOMPARE(QString::fromStdString(hauptf::FileListBox1()->Directory()), dir.filePath(QStringLiteral("sub")));
    QVERIFY(hauptf::FileListBox1()->SelectedName().isEmpty());

    // Neither: the cause, over the main window.
    ModalCatcher boxes;
    uitest::Main().OpenPath(dir.filePath(QStringLiteral("MISSING.V64")).toStdString());
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.startsWith(QStringLiteral("File not found.")), qPrintable(boxes.Boxes().first().text));
    QCOMPARE(boxes.Boxes().first().parentName, QStringLiteral("THauptF"));
}

// A loaded name may hold small letters and any 8-bit character; typing one
// more letter turns only that letter into a capital, and Change stores the
// loaded characters as they were.
void MainWindowTest::typingLeavesLoadedCharactersAlone()
{
    QTemporaryDir dir;
    // Reads as 0xB5 0xDF 'a' 'b' 'C' 'D' (pairs stored exchanged), then zeros.
    const std::string name("\xDF\xB5" "ba" "DC", 6);
    const QString path = uitest::WriteImage(dir, QStringLiteral("KANA.V64"), 8'388'608, name);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("KANA.V64"));
    QCOMPARE(hauptf::CartName()->text(), QString::fromLatin1("\xB5\xDF" "abCD"));
    hauptf::CartName()->setFocus();
    hauptf::CartName()->end(false);
    QTest::keyClicks(hauptf::CartName(), QStringLiteral("x\u00DF"));
    QCOMPARE(hauptf::CartName()->text(), QString::fromLatin1("\xB5\xDF" "abCDX\xDF"));

    ModalCatcher boxes;
    QTest::mouseClick(hauptf::Button2(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    const std::string stored = testkit::ReadFile(path).substr(0x20, 8);
    QCOMPARE(stored, std::string("\xDF\xB5" "ba" "DC" "\xDFX", 8));
}

void MainWindowTest::countryCompletionKeepsTheTypedCase()
{
    hauptf::Country()->setEditText(QString());
    hauptf::Country()->setFocus();
    QTest::keyClicks(hauptf::Country(), QStringLiteral("e"));
    QCOMPARE(hauptf::Country()->currentText(), QStringLiteral("e"));
    hauptf::Country()->setEditText(QString());
    QTest::keyClicks(hauptf::Country(), QStringLiteral("EUROPE"));
    QTest::keyClick(hauptf::Country(), Qt::Key_Return);
    QCOMPARE(hauptf::Country()->currentText(), QStringLiteral("EUROPE"));
}

void MainWindowTest::changeLeavesANonImageUntouched()
{
    QTemporaryDir dir;
    const QString path = testkit::WriteFile(dir, QStringLiteral("small.bin"), std::string(100, 'q'));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("small.bin"));
    hauptf::CartName()->setText(QStringLiteral("X"));
    ModalCatcher boxes;
    QTest::mouseClick(hauptf::Button2(), Qt::LeftButton);
    // Says that nothing was written, rather than nothing at all.
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("no 8 MiB or 16 MiB image; nothing was written")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY(boxes.Boxes().first().text.contains(path));
    QCOMPARE(testkit::ReadFile(path), std::string(100, 'q'));
    QCOMPARE(hauptf::CartName()->text(), QStringLiteral("X")); // not filled
    QCOMPARE(hauptf::Dateiname()->text(), QStringLiteral("small.bin"));
}

void MainWindowTest::changeWithoutSelectionSaysSo()
{
    QTemporaryDir dir;
    hauptf::FileListBox1()->ShowDirectory(dir.path().toStdString());
    hauptf::CartName()->setText(QStringLiteral("X"));
    ModalCatcher boxes;
    QTest::mouseClick(hauptf::Button2(), Qt::LeftButton);
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().text, QStringLiteral("No file is selected."));
    QCOMPARE(hauptf::CartName()->text(), QStringLiteral("X"));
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
    if (viaMenu)
        QTimer::singleShot(0, hauptf::Quit1(), &QAction::trigger);
    else
        QTimer::singleShot(0, &uitest::Main(), &QWidget::close);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
