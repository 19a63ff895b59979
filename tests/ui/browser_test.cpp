// The main window's file browser as a person meets it: which list has the
// keys, names too long for their place, a directory that cannot be read,
// and a selected file that another program takes away. Run without root's
// power over file permissions, as any user runs the program.

#include "support/Controls.h"
#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"
#include "../common/OtherUser.h"
#include "testkit/ScopedRemoval.h"

#include "ui/windows/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Name bytes that read as "ABCDE" + 19 spaces, manufacturer N, ID "AB", Japan.
std::string StoredHeader()
{
    std::string h = "BADC E" + std::string(18, ' ') + std::string("x\0", 2);
    h += std::string("N\0", 2) + "BA" + std::string("\0J", 2);
    return h;
}

// A file named by its bytes (a name that is no UTF-8 too).
// What the tool tip on screen reads, as a person reads it; null while none is.
QString ToolTipShown()
{
    if (!QToolTip::isVisible())
        return QString();
    if (!Qt::mightBeRichText(QToolTip::text()))
        return QToolTip::text();
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText();
}

// The pointer rests on the point: the widget is asked for its tool tip.
void Hover(QWidget* widget, QPoint at)
{
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// The largest difference of one colour channel.
int Distance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

QString Rgb(const QColor& c) { return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

// The colour drawn behind the selected entry, near its right end, where no
// name reaches (and clear of the focus frame round the entry).
QColor SelectionColour(QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return {};
    const QRect row = list->visualItemRect(selected.first());
    return list->viewport()->grab().toImage().pixelColor(row.right() - 8, row.center().y());
}

// A palette of the kind a dark desktop theme gives the window, all of whose
// groups are alike, as a theme's usually are.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return dark;
}

// Whether anything is drawn on the widget but its background.
bool ShowsText(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    const QColor base = widget->palette().color(QPalette::Base);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Distance(image.pixelColor(x, y), base) > 60)
                return true;
        }
    }
    return false;
}

void DoubleClick(QListWidget* list, const QString& entry)
{
    const QList<QListWidgetItem*> items = list->findItems(entry, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    list->scrollToItem(items.first());
    const QPoint at = list->visualItemRect(items.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class BrowserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void aFileDroppedOnAnEditFieldIsSelected();
    void theListWithTheFocusShowsItsSelection_data();
    void theListWithTheFocusShowsItsSelection();
    void aNameCutShortShowsWholeInItsToolTip_data();
    void aNameCutShortShowsWholeInItsToolTip();
    void aDirectoryThatCannotBeReadSaysWhyInTheFileList_data();
    void aDirectoryThatCannotBeReadSaysWhyInTheFileList();
    void theFieldsGoWithTheSelectedFile_data();
    void theFieldsGoWithTheSelectedFile();
};

void BrowserTest::initTestCase() { QVERIFY(uitest::StartProgramShown()); }

void BrowserTest::cleanupTestCase() { uitest::StopProgram(); }

void BrowserTest::init()
{
    uitest::Main().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &uitest::Main());
}

// An edit field would take a file's URL as text: the window takes it and
// selects the file, and the field keeps what it held. A drop of text is
// the field's own and selects nothing.
void BrowserTest::aFileDroppedOnAnEditFieldIsSelected()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DROPPED.V64"));
    testkit::WriteFile(path, std::string(4096, '\x37'));
    QLineEdit* field = mainwindow::exportPathEdit();
    const QString held = field->text();
    const auto dropOn = [field](QMimeData& data) {
        const QPoint at = field->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        return enter.isAccepted() && drop.isAccepted();
    };
    const std::string before = uitest::Main().selectedImage();
    QMimeData text;
    text.setText(QStringLiteral("just text"));
    dropOn(text);
    QCOMPARE(uitest::Main().selectedImage(), before);
    field->setText(held);

    // A file manager's drag carries the file's URL as text too.
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path)});
    file.setText(QUrl::fromLocalFile(path).toString());
    QVERIFY(dropOn(file));
    QCOMPARE(QString::fromStdString(uitest::Main().selectedImage()), path);
    QCOMPARE(field->text(), held);
}

void BrowserTest::theListWithTheFocusShowsItsSelection_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("the program's own palette") << QPalette();
    QTest::newRow("a dark palette") << DarkPalette();
}

// Both lists keep a selected entry; the one the keys move shows its
// selection in the palette's highlight, the other in a colour far from it
// and from the list's background.
void BrowserTest::theListWithTheFocusShowsItsSelection()
{
    QFETCH(QPalette, palette);
    uitest::Main().setPalette(palette);
    const auto restore = qScopeGuard([] { uitest::Main().setPalette(QPalette()); });
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("one.z64"), "x");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("one.z64"));
    QTest::mouseMove(mainwindow::pages()); // no entry is under the pointer

    QListWidget* const lists[] = {mainwindow::fileList(), mainwindow::directoryList()};
    for (QListWidget* list : lists) {
        QListWidget* other = list == lists[0] ? lists[1] : lists[0];
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        const QColor focused = SelectionColour(list);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        const QColor unfocused = SelectionColour(list);
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        const QString seen = QStringLiteral("%1: focused %2, unfocused %3, highlight %4, background %5")
                                 .arg(list->objectName(), Rgb(focused), Rgb(unfocused), Rgb(highlight), Rgb(base));
        QVERIFY2(Distance(focused, highlight) <= 16, qPrintable(seen)); // as the style draws it
        QVERIFY2(Distance(unfocused, focused) >= 40, qPrintable(seen));
        QVERIFY2(Distance(unfocused, base) >= 30, qPrintable(seen));
    }
}

void BrowserTest::aNameCutShortShowsWholeInItsToolTip_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("cut");
    QTest::newRow("a long name") << QByteArray("A Very Long Name Of A Cartridge Image Dump (Europe) (Rev 2) [!].v64")
                                 << true;
    QTest::newRow("a name that fits") << QByteArray("short.z64") << false;
    QTest::newRow("a long name that is no UTF-8")
        << QByteArray("Caf\xE9 Racer 64 - A Long Name Written In Latin-1 (Europe).n64") << true;
    QTest::newRow("a long name that reads as markup")
        << QByteArray("<b>Bold &amp; <i>a name long enough to be cut short.z64") << true;
}

// Hovering over a name cut short, in the file list or the status strip,
// shows the whole name as the list shows it, markup and all; a name that
// fits needs no tool tip.
void BrowserTest::aNameCutShortShowsWholeInItsToolTip()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, cut);
    QTemporaryDir dir;
    const testkit::ScopedRemoval removeDir(dir.path().toStdString()); // QDir cannot name what lies inside
    QVERIFY(testkit::TryWriteFile(dir.path().toStdString() + "/" + name.toStdString(), "x"));
    uitest::Main().browseDirectory(dir.path().toStdString());
    FileListBox* list = mainwindow::fileList();
    QCOMPARE(list->count(), 1);
    const QString shown = list->item(0)->text();
    const QString expected = cut ? shown : QString();

    Hover(list->viewport(), list->visualItemRect(list->item(0)).center());
    QCOMPARE(ToolTipShown(), expected);

    uitest::ClickEntry(shown);
    QCOMPARE(mainwindow::fileNameLabel()->text(), shown);
    Hover(mainwindow::fileNameLabel(), mainwindow::fileNameLabel()->rect().center());
    QCOMPARE(ToolTipShown(), expected);
    QToolTip::hideText();
}

void BrowserTest::aDirectoryThatCannotBeReadSaysWhyInTheFileList_data()
{
    QTest::addColumn<bool>("locked"); // else removed
    QTest::addColumn<QString>("reason");
    QTest::newRow("a directory closed to the user (mode 000)") << true << QStringLiteral("Access denied.");
    QTest::newRow("a directory removed since it was listed") << false << QStringLiteral("File not found.");
}

// Double-clicked in the directory list, it opens there as any other: the
// directory list and the file list name it, and the file list says in its
// place why it shows no files.
void BrowserTest::aDirectoryThatCannotBeReadSaysWhyInTheFileList()
{
    QFETCH(bool, locked);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("outer.z64"), "x");
    const QString inner = dir.filePath(QStringLiteral("inner"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("inner")));
    testkit::WriteFile(dir, QStringLiteral("inner/inside.z64"), "x");
    uitest::SelectWithMouse(dir.path(), QStringLiteral("outer.z64"));
    if (locked)
        QCOMPARE(::chmod(QFile::encodeName(inner).constData(), 0), 0);
    else
        QVERIFY(QDir(inner).removeRecursively());
    const auto unlock = qScopeGuard([&] { ::chmod(QFile::encodeName(inner).constData(), 0755); });

    ModalCatcher boxes;
    DirectoryListBox* dirs = mainwindow::directoryList();
    FileListBox* files = mainwindow::fileList();
    DoubleClick(dirs, QStringLiteral("inner"));
    QCOMPARE(QString::fromStdString(dirs->Directory()), inner);
    QCOMPARE(dirs->currentItem()->text(), QStringLiteral("inner"));
    QCOMPARE(QString::fromStdString(files->Directory()), inner);
    QCOMPARE(files->count(), 0);
    QCOMPARE(files->Unreadable(), reason);
    QVERIFY(ShowsText(files->viewport()));
    QVERIFY(uitest::Main().selectedImage().empty());
    QCOMPARE(boxes.Count(), 0);

    // Back up, the list shows the files again and no reason.
    DoubleClick(dirs, QFileInfo(dir.path()).fileName());
    QCOMPARE(QString::fromStdString(files->Directory()), dir.path());
    QCOMPARE(files->count(), 1);
    QVERIFY(files->Unreadable().isEmpty());
}

void BrowserTest::theFieldsGoWithTheSelectedFile_data()
{
    QTest::addColumn<QString>("taken");     // the file another program takes away
    QTest::addColumn<QString>("renamedTo"); // or "" for removed
    QTest::newRow("the selected file removed") << QStringLiteral("GAME.V64") << QString();
    QTest::newRow("the selected file renamed") << QStringLiteral("GAME.V64") << QStringLiteral("RENAMED.V64");
    QTest::newRow("another file removed") << QStringLiteral("OTHER.bin") << QString();
}

// Another program takes a file away while the window shows it: the list
// follows, and the fields go with the selected file, the status strip
// saying so where its name stood; another file's going changes nothing.
void BrowserTest::theFieldsGoWithTheSelectedFile()
{
    QFETCH(QString, taken);
    QFETCH(QString, renamedTo);
    QTemporaryDir dir;
    uitest::WriteImage(dir, QStringLiteral("GAME.V64"), 8'388'608, StoredHeader());
    testkit::WriteFile(dir, QStringLiteral("OTHER.bin"), "x");
    uitest::SelectWithMouse(dir.path(), QStringLiteral("GAME.V64"));
    QCOMPARE(mainwindow::cartIdEdit()->text(), QStringLiteral("AB"));
    QVERIFY(!mainwindow::outputPathEdit()->text().isEmpty());

    if (renamedTo.isEmpty())
        QVERIFY(QFile::remove(dir.filePath(taken)));
    else
        QVERIFY(QFile::rename(dir.filePath(taken), dir.filePath(renamedTo)));
    FileListBox* list = mainwindow::fileList();
    QTRY_VERIFY(list->findItems(taken, Qt::MatchExactly).isEmpty());
    if (taken != QStringLiteral("GAME.V64")) {
        QCOMPARE(list->SelectedName(), QStringLiteral("GAME.V64"));
        QCOMPARE(mainwindow::cartIdEdit()->text(), QStringLiteral("AB"));
        QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("GAME.V64"));
        return;
    }
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("File not found."));
    QVERIFY(list->SelectedName().isEmpty());
    QVERIFY(uitest::Main().selectedImage().empty());
    for (const QLineEdit* field :
         {mainwindow::moduleNameEdit(), mainwindow::cartIdEdit(), mainwindow::outputPathEdit()})
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    for (const QComboBox* field :
         {mainwindow::manufacturerCombo(), mainwindow::countryCombo(), mainwindow::sizeCombo()})
        QVERIFY2(field->currentText().isEmpty(), qPrintable(field->objectName()));
    // The Cartridge window, which follows the selection, says so too.
    QVERIFY2(cartridgewindow::status()->text().startsWith(QStringLiteral("File not found.")),
             qPrintable(cartridgewindow::status()->text()));
    // What the fields say agrees with what Change says.
    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.FirstText(), QStringLiteral("No file is selected."));
}

int main(int argc, char* argv[])
{
    // As any user: root's power over file permissions is taken away before
    // anything starts, so that a directory of mode 000 is closed to the
    // program as to everyone else.
    if (::geteuid() == 0
        && !(testusers::DropCapability(CAP_DAC_OVERRIDE) && testusers::DropCapability(CAP_DAC_READ_SEARCH))) {
        std::fputs("cannot give up root's power over file permissions\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    BrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "browser_test.moc"
