// The main window and the header editor, driven through the real THauptF.

#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"

#include "core/CheckedFile.h"
#include "ui/Main.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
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
    void typingLeavesLoadedCharactersAlone();
    void countryCompletionKeepsTheTypedCase();
    void changeLeavesANonImageUntouched();
    void changeWithoutSelectionSaysSo();

    void quitEndsTheEventLoop();
    void closingTheMainWindowEndsTheEventLoop();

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
    HauptF->activateWindow();
}

void MainWindowTest::startState()
{
    QCOMPARE(HauptF->windowTitle(), QStringLiteral("Cartwerk by Quorbel"));
    QCOMPARE(HauptF->centralWidget()->size(), QSize(481, 322));
    QCOMPARE(HauptF->minimumSize(), HauptF->maximumSize());
    QVERIFY(!(HauptF->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(HauptF->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(HauptF->PageControl1->currentWidget(), HauptF->TabSheet1);
    for (const QLineEdit* field : {HauptF->CartName, HauptF->CartID, HauptF->IntelName, HauptF->ExportChr})
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    for (const QComboBox* field : {HauptF->Manufact, HauptF->Country, HauptF->CartSize})
        QVERIFY2(Text(field).isEmpty(), qPrintable(field->objectName()));
    QCOMPARE(HauptF->NumChars->Text(), QStringLiteral("6"));
    QVERIFY(HauptF->FlipChr->isChecked());
    QVERIFY(!HauptF->NumberChr->isChecked());
    QVERIFY(!HauptF->SpecialChr->isChecked());
    QCOMPARE(HauptF->Dateiname->text(), QStringLiteral("-"));
    QCOMPARE(HauptF->ProgressBar1->minimum(), 0);
    QCOMPARE(HauptF->ProgressBar1->maximum(), 100);
    QCOMPARE(HauptF->ProgressBar1->value(), 0);
    QCOMPARE(QString::fromStdString(HauptF->FileListBox1->Directory()), QDir::currentPath());
    QVERIFY(HauptF->SelectedImage().empty());
    QCOMPARE(HauptF->CartName->maxLength(), 28);
    QCOMPARE(HauptF->CartID->maxLength(), 2);
    QCOMPARE(HauptF->Country->itemText(0), QStringLiteral("Japan"));
    QCOMPARE(HauptF->Country->itemText(2), QStringLiteral("America"));
    QCOMPARE(HauptF->CartSize->itemText(0), QStringLiteral("128 Mbit"));
}

void MainWindowTest::controlsStandWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    const struct { const char* name; QRect place; } table[] = {
        {"Panel1", {0, 300, 481, 22}}, {"Panel2", {0, 0, 205, 300}}, {"Panel3", {205, 0, 276, 300}},
        {"ProgressBar1", {210, 4, 265, 14}}, {"DriveComboBox1", {4, 8, 200, 21}},
        {"DirectoryListBox1", {4, 32, 200, 89}}, {"FileListBox1", {4, 128, 200, 167}},
        {"PageControl1", {5, 5, 266, 290}}, {"CartName", {96, 64, 153, 21}},
        {"Manufact", {96, 94, 89, 21}}, {"Country", {96, 125, 89, 21}},
        {"CartSize", {96, 155, 89, 21}}, {"CartID", {96, 185, 41, 21}},
        {"Button2", {184, 232, 65, 25}}, {"IntelName", {8, 84, 241, 21}},
        {"Button1", {184, 112, 65, 25}}, {"GroupBox1", {8, 48, 241, 177}},
        {"NumberChr", {16, 24, 121, 17}}, {"FlipChr", {16, 72, 121, 17}},
        {"NumChars", {124, 102, 41, 22}}, {"ExportChr", {124, 136, 109, 21}},
        {"Button3", {184, 232, 65, 25}},
    };
    for (const auto& row : table)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.place;
}

void MainWindowTest::controlsStandWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    auto* widget = HauptF->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), place);
}

void MainWindowTest::focusOrderFollowsEachPage()
{
    const QList<QList<QWidget*>> pages = {
        {HauptF->Button2, HauptF->CartName, HauptF->CartID, HauptF->Country, HauptF->Manufact, HauptF->CartSize},
        {HauptF->IntelName, HauptF->Button1},
        {HauptF->NumChars, HauptF->NumberChr, HauptF->SpecialChr, HauptF->FlipChr, HauptF->ExportChr, HauptF->Button3},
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
        {HauptF->CartName, "Module Name :"}, {HauptF->CartID, "Cart ID :"},
        {HauptF->IntelName, "Output:"}, {HauptF->ExportChr, "Export to File :"},
        {HauptF->NumChars, "At least ? chars :"},
        {HauptF->Button2, "Change"}, {HauptF->FlipChr, "Byte Flip (Intel)"},
        {HauptF->DirectoryListBox1, "Directories"}, {HauptF->FileListBox1, "Files"},
        {HauptF->ProgressBar1, "Progress"}, {HauptF->Dateiname, "-"},
    };
    for (const auto& row : table) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row.widget);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QString::fromLatin1(row.name));
    }
    // Qt names a combo box by its text on Linux; its label comes as a relation.
    QCOMPARE(HauptF->DriveComboBox1->accessibleName(), QStringLiteral("Drives"));
    const struct { QWidget* widget; const char* label; } labelled[] = {
        {HauptF->Manufact, "Manufacturer :"}, {HauptF->Country, "Country :"}, {HauptF->CartSize, "Size :"},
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
    QCOMPARE(HauptF->iN2Mo1->shortcut(), QKeySequence(QStringLiteral("Ctrl+F2")));
    const struct { Qt::Key key; QWidget* page; } table[] = {
        {Qt::Key_F2, HauptF->TabSheet2}, {Qt::Key_F3, HauptF->TabSheet3},
        {Qt::Key_F3, HauptF->TabSheet3}, {Qt::Key_F1, HauptF->TabSheet1},
    };
    for (const auto& row : table) {
        QTest::keyClick(HauptF, row.key, Qt::ControlModifier);
        QCOMPARE(HauptF->PageControl1->currentWidget(), row.page);
    }
}

void MainWindowTest::loadShowsTheHeader()
{
    const QString sixteen = uitest::WriteImage(dir_, QStringLiteral("GAME.V64"), 16'777'216, StoredHeader());
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("GAME.V64"));
    QCOMPARE(HauptF->SelectedImage(), sixteen.toStdString());
    QCOMPARE(HauptF->CartName->text(), QStringLiteral("ABCDE") + QString(19, QLatin1Char(' ')));
    QCOMPARE(Text(HauptF->Manufact), QStringLiteral("Nintendo"));
    QCOMPARE(HauptF->CartID->text(), QStringLiteral("AB"));
    QCOMPARE(Text(HauptF->Country), QStringLiteral("Japan"));
    QCOMPARE(Text(HauptF->CartSize), QStringLiteral("128 Mbit"));
    QCOMPARE(HauptF->IntelName->text(), dir_.filePath(QStringLiteral("GAME.i64")));
    QCOMPARE(HauptF->Dateiname->text(), QStringLiteral("GAME.V64"));
    QCOMPARE(HauptF->ProgressBar1->Maximum(), 16'777'216u);

    // Whatever the user typed in between, a second load shows the same.
    HauptF->CartName->setText(QStringLiteral("TYPED"));
    HauptF->Country->setEditText(QStringLiteral("Mars"));
    uitest::SelectWithKeyboard(dir_.path(), QStringLiteral("GAME.V64"));
    QCOMPARE(HauptF->CartName->text(), QStringLiteral("ABCDE") + QString(19, QLatin1Char(' ')));
    QCOMPARE(Text(HauptF->Country), QStringLiteral("Japan"));
}

void MainWindowTest::loadOfANonImageClearsTheFields()
{
    QTemporaryDir dir;
    uitest::WriteImage(dir, QStringLiteral("A.V64"), 8'388'608, StoredHeader());
    uitest::WriteImage(dir, QStringLiteral("B.bin"), 8'388'609, StoredHeader());
    uitest::SelectWithKeyboard(dir.path(), QStringLiteral("A.V64"));
    QCOMPARE(Text(HauptF->CartSize), QStringLiteral("64 Mbit"));
    QCOMPARE(HauptF->ProgressBar1->Maximum(), 8'388'608u);

    ModalCatcher boxes;
    QTest::keyClick(HauptF->FileListBox1, Qt::Key_Down);
    QCOMPARE(HauptF->Dateiname->text(), QStringLiteral("B.bin"));
    for (const QLineEdit* field : {HauptF->CartName, HauptF->CartID, HauptF->IntelName})
        QVERIFY(field->text().isEmpty());
    for (const QComboBox* field : {HauptF->Manufact, HauptF->Country, HauptF->CartSize})
        QVERIFY(Text(field).isEmpty());
    QCOMPARE(HauptF->ProgressBar1->Maximum(), 8'388'608u); // unchanged
    QCOMPARE(boxes.Count(), 0);
}

void MainWindowTest::arrowKeysLoadEveryFilePassed()
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("a.z64"), QStringLiteral("B.n64"), QStringLiteral("c.txt")};
    for (const QString& name : names)
        uitest::WriteFile(dir, name, "x");
    uitest::WriteFile(dir, QStringLiteral(".hidden"), "x");
    QDir(dir.path()).mkdir(QStringLiteral("subdir"));
    HauptF->FileListBox1->ShowDirectory(dir.path().toStdString());
    QCOMPARE(HauptF->FileListBox1->count(), 3); // no directories, no hidden files
    HauptF->FileListBox1->setFocus();
    QStringList loaded;
    for (int i = 0; i < names.size(); ++i) {
        QTest::keyClick(HauptF->FileListBox1, i == 0 ? Qt::Key_Home : Qt::Key_Down);
        loaded << HauptF->Dateiname->text();
    }
    QCOMPARE(loaded, names); // sorted by name, whatever the case
    QCOMPARE(QDir::currentPath(), dir.path());
}

void MainWindowTest::changeOfDirectorySelectsNothing()
{
    QTemporaryDir dir;
    uitest::WriteFile(dir, QStringLiteral("one.bin"), "x");
    QDir(dir.path()).mkdir(QStringLiteral("inner"));
    uitest::SelectWithKeyboard(dir.path(), QStringLiteral("one.bin"));
    const QString before = HauptF->Dateiname->text();
    QVERIFY(!HauptF->SelectedImage().empty());

    // Open the sub-directory with Enter, as a person would.
    TDirectoryListBox* dirs = HauptF->DirectoryListBox1;
    const QList<QListWidgetItem*> inner = dirs->findItems(QStringLiteral("inner"), Qt::MatchExactly);
    QCOMPARE(inner.size(), 1);
    dirs->setFocus();
    dirs->setCurrentItem(inner.first());
    QTest::keyClick(dirs, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(HauptF->FileListBox1->Directory()), dir.filePath(QStringLiteral("inner")));
    QCOMPARE(QDir::currentPath(), dir.filePath(QStringLiteral("inner")));
    QVERIFY(HauptF->SelectedImage().empty());
    QCOMPARE(HauptF->Dateiname->text(), before);

    // The list shows the way up: its ancestors come first, the directory last.
    QCOMPARE(dirs->currentItem()->text(), QStringLiteral("inner"));
    QCOMPARE(dirs->item(0)->text(), QString::fromStdString(HauptF->DriveComboBox1->DriveRoot()));
}

// Old collections hold names in other 8-bit encodings; they are listed and
// open through their own bytes.
void MainWindowTest::aNameThatIsNoUtf8StillLoads()
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/caf\xE9.v64";
    {
        std::string bytes(8'388'608, '\0');
        bytes.replace(0x20, StoredHeader().size(), StoredHeader());
        FILE* out = std::fopen(path.c_str(), "wb");
        QVERIFY(out);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    HauptF->FileListBox1->ShowDirectory(dir.path().toStdString());
    QCOMPARE(HauptF->FileListBox1->count(), 1);
    ModalCatcher boxes;
    // The only file of its directory, chosen with the keyboard.
    HauptF->FileListBox1->setFocus();
    QTest::keyClick(HauptF->FileListBox1, Qt::Key_Down);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(QByteArray::fromStdString(HauptF->SelectedImage()), QByteArray::fromStdString(path));
    QCOMPARE(HauptF->CartID->text(), QStringLiteral("AB"));
}

void MainWindowTest::aLongFileNameFitsTheStatusStrip()
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("A Very Long Name Of A Cartridge Image Dump (Europe) (Rev 2).v64");
    uitest::WriteFile(dir, name, "x");
    uitest::SelectWithMouse(dir.path(), name);
    QCOMPARE(HauptF->Dateiname->text(), name);
    // The label keeps its place before the progress bar and shows the name
    // shortened, whole in its tool tip.
    QVERIFY(HauptF->Dateiname->geometry().right() < HauptF->ProgressBar1->geometry().left());
    HauptF->Dateiname->grab();
    QCOMPARE(HauptF->Dateiname->toolTip(), name);
}

void MainWindowTest::loadOfAVanishedFileReportsIt()
{
    QTemporaryDir dir;
    const QString gone = uitest::WriteImage(dir, QStringLiteral("GONE.V64"), 8'388'608);
    HauptF->FileListBox1->ShowDirectory(dir.path().toStdString());
    QFile::remove(gone);
    HauptF->CartName->setText(QStringLiteral("OLD"));
    const QString before = HauptF->Dateiname->text();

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
    QVERIFY(HauptF->CartName->text().isEmpty());
    QCOMPARE(HauptF->Dateiname->text(), before);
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
    QVERIFY(HauptF->CartName->text().isEmpty());

    // After the report the program goes on: the next load works.
    lock.Close();
    uitest::SelectWithMouse(dir.path(), QStringLiteral("HELD.V64"));
    QCOMPARE(HauptF->CartID->text(), QStringLiteral("AB"));
    QCOMPARE(boxes.Count(), 1);
}

void MainWindowTest::changeWritesTheHeaderAndReloads()
{
    QTemporaryDir dir;
    const QString path = uitest::WriteImage(dir, QStringLiteral("EDIT.V64"), 8'388'608, StoredHeader());
    const std::string before = uitest::ReadFile(path);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("EDIT.V64"));

    HauptF->CartName->clear();
    HauptF->CartName->setFocus();
    QTest::keyClicks(HauptF->CartName, QStringLiteral("mario"));
    QCOMPARE(HauptF->CartName->text(), QStringLiteral("MARIO")); // upper-case entry
    HauptF->CartID->clear();
    QTest::keyClicks(HauptF->CartID, QStringLiteral("mxz"));
    QCOMPARE(HauptF->CartID->text(), QStringLiteral("MX"));      // two characters at most
    HauptF->Country->setEditText(QStringLiteral("Europe"));
    HauptF->Manufact->setEditText(QStringLiteral("Someone"));

    ModalCatcher boxes;
    QTest::mouseClick(HauptF->Button2, Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(HauptF->CartName->text(), QStringLiteral("MARIO") + QString(19, QLatin1Char(' ')));

    const std::string after = uitest::ReadFile(path);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.substr(0, 0x20), before.substr(0, 0x20));
    QCOMPARE(after.substr(0x40), before.substr(0x40));
    const std::string header = "AMIR O" + std::string(18, ' ') + std::string("\0\0N\0XM\0P", 8);
    QCOMPARE(after.substr(0x20, 0x20), header);

    uitest::SelectWithMouse(dir.path(), QStringLiteral("EDIT.V64"));
    QCOMPARE(HauptF->CartName->text(), QStringLiteral("MARIO") + QString(19, QLatin1Char(' ')));
    QCOMPARE(HauptF->CartID->text(), QStringLiteral("MX"));
    QCOMPARE(Text(HauptF->Manufact), QStringLiteral("Nintendo"));
    QCOMPARE(Text(HauptF->Country), QStringLiteral("Europe"));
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
    QCOMPARE(HauptF->CartName->text(), QString::fromLatin1("\xB5\xDF" "abCD"));
    HauptF->CartName->setFocus();
    HauptF->CartName->end(false);
    QTest::keyClicks(HauptF->CartName, QStringLiteral("x\u00DF"));
    QCOMPARE(HauptF->CartName->text(), QString::fromLatin1("\xB5\xDF" "abCDX\xDF"));

    ModalCatcher boxes;
    QTest::mouseClick(HauptF->Button2, Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    const std::string stored = uitest::ReadFile(path).substr(0x20, 8);
    QCOMPARE(stored, std::string("\xDF\xB5" "ba" "DC" "\xDFX", 8));
}

void MainWindowTest::countryCompletionKeepsTheTypedCase()
{
    HauptF->Country->setEditText(QString());
    HauptF->Country->setFocus();
    QTest::keyClicks(HauptF->Country, QStringLiteral("e"));
    QCOMPARE(HauptF->Country->currentText(), QStringLiteral("e"));
    HauptF->Country->setEditText(QString());
    QTest::keyClicks(HauptF->Country, QStringLiteral("EUROPE"));
    QTest::keyClick(HauptF->Country, Qt::Key_Return);
    QCOMPARE(HauptF->Country->currentText(), QStringLiteral("EUROPE"));
}

void MainWindowTest::changeLeavesANonImageUntouched()
{
    QTemporaryDir dir;
    const QString path = uitest::WriteFile(dir, QStringLiteral("small.bin"), std::string(100, 'q'));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("small.bin"));
    HauptF->CartName->setText(QStringLiteral("X"));
    ModalCatcher boxes;
    QTest::mouseClick(HauptF->Button2, Qt::LeftButton);
    // Says that nothing was written, rather than nothing at all.
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("no 8 MiB or 16 MiB image; nothing was written")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY(boxes.Boxes().first().text.contains(path));
    QCOMPARE(uitest::ReadFile(path), std::string(100, 'q'));
    QCOMPARE(HauptF->CartName->text(), QStringLiteral("X")); // not filled
    QCOMPARE(HauptF->Dateiname->text(), QStringLiteral("small.bin"));
}

void MainWindowTest::changeWithoutSelectionSaysSo()
{
    QTemporaryDir dir;
    HauptF->FileListBox1->ShowDirectory(dir.path().toStdString());
    HauptF->CartName->setText(QStringLiteral("X"));
    ModalCatcher boxes;
    QTest::mouseClick(HauptF->Button2, Qt::LeftButton);
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().text, QStringLiteral("No file is selected."));
    QCOMPARE(HauptF->CartName->text(), QStringLiteral("X"));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void MainWindowTest::quitEndsTheEventLoop()
{
    QTimer::singleShot(0, HauptF->Quit1, &QAction::trigger);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void MainWindowTest::closingTheMainWindowEndsTheEventLoop()
{
    QTimer::singleShot(0, HauptF, &QWidget::close);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
