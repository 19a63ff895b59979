// A solid 7z read on the main window's worker, through the real windows:
// while it is listed and its image read, the event loop runs, the window
// repaints and the progress bar moves; Esc cancels the reading, the
// conversion or the search and leaves everything as it was; another
// selection takes the place of one being read; what the user clicks
// meanwhile is taken after it. A file of its own still loads at once.
// The archive is packed with `7z a -ms=on` (scripts/install-deps.sh
// installs p7zip-full): its image lies behind 12 MiB of other files in one
// LZMA stream, which take a good part of a second to unpack.

#include "support/Controls.h"
#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/PaintCounter.h"

#include "ui/windows/MainWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr std::uint64_t GameBytes = std::uint64_t{8} << 20;
constexpr int Minute = 60000;

std::string Text(const testarchive::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// An 8 MiB image with a 6102 boot code and a title of 20 characters, the
// rest bytes that pack poorly.
std::string Game(const char* title, std::uint64_t seed)
{
    return Text(testarchive::ImagePackingPoorly(QStringLiteral("%1").arg(QLatin1String(title), -20).toStdString(),
                                                GameBytes, seed));
}

QString Md5(const std::string& bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex());
}

QStringList Files(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// A click on the file list's entry that does not wait for what it starts.
void ClickOnly(const QString& name)
{
    FileListBox* list = mainwindow::fileList();
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void ClickOnly(QPushButton* button, QWidget* page)
{
    mainwindow::pages()->setCurrentWidget(page);
    QTest::mouseClick(button, Qt::LeftButton);
}

bool Until(const std::function<bool()>& reached) { return QTest::qWaitFor(reached, Minute); }

// The bar shows the conversion's own bytes: the image is being written.
bool Writing()
{
    return mainwindow::progressBar()->Maximum() == GameBytes && mainwindow::progressBar()->Position() > 0;
}

// The bar shows how far the reading has come into the archive.
bool Reading(const QTemporaryDir& dir)
{
    const auto size = static_cast<std::uint64_t>(QFileInfo(dir.filePath(QStringLiteral("big.7z"))).size());
    return mainwindow::progressBar()->Maximum() == size && mainwindow::progressBar()->Position() > 0;
}

void PressEscape() { QTest::keyClick(mainwindow::fileList(), Qt::Key_Escape); }

} // namespace

class ArchiveWorkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void theWindowRunsAndShowsProgressWhileASolid7zIsRead();
    void escapeLeavesTheSelectionAsItWas();
    void escapeAfterTheFileBeforeWentSelectsNothing();
    void anotherSelectionTakesThePlaceOfOneBeingRead();
    void escapeStopsAConversionAndASearchWritingNothing();
    void clicksMeanwhileAreTakenAfterTheWork();
    void theCartridgeWindowsHashesGiveWayToTheNextSelection();

private:
    QTemporaryDir dir_;
    std::string game_;
    qint64 selectionMs_ = 0; // the whole selection of the archive, measured
};

void ArchiveWorkTest::initTestCase()
{
    QVERIFY(uitest::StartProgramShown());
    testkit::WriteFile(dir_, QStringLiteral("A.z64"), Game("PLAIN A", 3));
    testkit::WriteFile(dir_, QStringLiteral("B.z64"), Game("PLAIN B", 4));
    // Two files of 6 MiB that are no images, then the game, in one stream.
    QTemporaryDir packing;
    testkit::WriteFile(packing, QStringLiteral("1.bin"), Text(testarchive::Noise(6u << 20, 1)));
    testkit::WriteFile(packing, QStringLiteral("2.bin"), Text(testarchive::Noise(6u << 20, 2)));
    game_ = Game("ARCHIVED GAME", 5);
    testkit::WriteFile(packing, QStringLiteral("game.z64"), game_);
    QProcess sevenZip;
    sevenZip.setWorkingDirectory(packing.path());
    sevenZip.start(QStringLiteral("7z"),
                   {QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("-ms=on"), QStringLiteral("-m0=LZMA"),
                    QStringLiteral("-mx=1"), dir_.filePath(QStringLiteral("big.7z")), QStringLiteral("1.bin"),
                    QStringLiteral("2.bin"), QStringLiteral("game.z64")});
    QVERIFY2(sevenZip.waitForFinished(Minute) && sevenZip.exitCode() == 0,
             "7z a failed (scripts/install-deps.sh installs p7zip-full)");
}

void ArchiveWorkTest::cleanupTestCase() { uitest::StopProgram(); }

void ArchiveWorkTest::init()
{
    uitest::Main().activateWindow();
    uitest::Main().showHeaderEditor();
    mainwindow::writeAsCombo()->setCurrentIndex(0);
    mainwindow::exportPathEdit()->clear();
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("A.z64"));
}

void ArchiveWorkTest::theWindowRunsAndShowsProgressWhileASolid7zIsRead()
{
    // A file of its own loads at once, on the window's thread, as designed.
    ClickOnly(QStringLiteral("B.z64"));
    QVERIFY(!uitest::Main().archiveWorkRunning());
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("PLAIN B             "));
    ClickOnly(QStringLiteral("A.z64"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("PLAIN A             "));

    ProgressBar* bar = mainwindow::progressBar();
    const std::uint64_t positionBefore = bar->Position();
    const auto archiveSize = static_cast<std::uint64_t>(QFileInfo(dir_.filePath(QStringLiteral("big.7z"))).size());
    int ticks = 0;
    std::uint64_t furthest = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        ++ticks;
        if (bar->Maximum() == archiveSize)
            furthest = std::max(furthest, bar->Position());
    });
    timer.start(5);
    PaintCounter paints;
    bar->installEventFilter(&paints);

    QElapsedTimer clock;
    clock.start();
    ClickOnly(QStringLiteral("big.7z"));
    QVERIFY(uitest::Main().archiveWorkRunning());
    const int ticksAtClick = ticks;
    uitest::WaitForArchiveWork();
    selectionMs_ = clock.elapsed();
    bar->removeEventFilter(&paints);

    // The event loop ran all along, and the bar went through the archive.
    QVERIFY2(ticks - ticksAtClick >= 20, qPrintable(QString::number(ticks - ticksAtClick)));
    QVERIFY2(paints.paints >= 3, qPrintable(QString::number(paints.paints)));
    QVERIFY2(furthest > archiveSize / 2, qPrintable(QString::number(furthest)));
    // Then the image is selected as ever; the bar is the load's again.
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("big.7z \u00BB game.z64"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("ARCHIVED GAME       "));
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("big.7z \u00BB game.z64"));
    QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("ARCHIVED GAME"));
    QCOMPARE(bar->Maximum(), GameBytes);
    QCOMPARE(bar->Position(), positionBefore);
    QCOMPARE(bar->Note(), QString());
}

void ArchiveWorkTest::escapeLeavesTheSelectionAsItWas()
{
    QVERIFY(selectionMs_ > 0);
    mainwindow::moduleNameEdit()->setText(QStringLiteral("TYPED"));
    ProgressBar* bar = mainwindow::progressBar();
    bar->SetMaximum(1000);
    bar->SetPosition(250);
    ModalCatcher boxes;
    ClickOnly(QStringLiteral("big.7z"));
    QVERIFY(Until([this] { return Reading(dir_); }));
    QElapsedTimer clock;
    clock.start();
    PressEscape();
    uitest::WaitForArchiveWork();

    // Soon, and nothing selected, loaded or said but the bar's line.
    QVERIFY2(clock.elapsed() < selectionMs_ / 2, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(mainwindow::fileList()->SelectedName(), QStringLiteral("A.z64"));
    QCOMPARE(uitest::Main().selectedImage(), dir_.filePath(QStringLiteral("A.z64")).toStdString());
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("TYPED"));
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("A.z64"));
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("A.z64"));
    QCOMPARE(bar->Maximum(), 1000u);
    QCOMPARE(bar->Position(), 250u);
    QCOMPARE(bar->Note(), QStringLiteral("Reading cancelled; nothing was selected."));

    // Esc with nothing to cancel does nothing; the next load takes the bar.
    PressEscape();
    QCOMPARE(bar->Note(), QStringLiteral("Reading cancelled; nothing was selected."));
    uitest::ClickEntry(QStringLiteral("B.z64"));
    QCOMPARE(bar->Note(), QString());
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("PLAIN B             "));
}

void ArchiveWorkTest::escapeAfterTheFileBeforeWentSelectsNothing()
{
    // The file loaded before is taken away while the archive is read: Esc
    // leaves nothing selected, and nothing of that file in the fields.
    const QString plain = dir_.filePath(QStringLiteral("A.z64"));
    const QString away = dir_.filePath(QStringLiteral("away.bin"));
    ClickOnly(QStringLiteral("big.7z"));
    QVERIFY(QFile::rename(plain, away));
    QVERIFY(
        Until([] { return mainwindow::fileList()->findItems(QStringLiteral("A.z64"), Qt::MatchExactly).isEmpty(); }));
    QVERIFY(uitest::Main().archiveWorkRunning());
    PressEscape();
    uitest::WaitForArchiveWork();
    QCOMPARE(mainwindow::fileList()->SelectedName(), QString());
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QString());
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("File not found."));
    QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("\u2014"));
    QVERIFY(QFile::rename(away, plain));
}

void ArchiveWorkTest::anotherSelectionTakesThePlaceOfOneBeingRead()
{
    ModalCatcher boxes;
    for (const bool keyboard : {false, true}) {
        ClickOnly(QStringLiteral("big.7z"));
        QVERIFY(uitest::Main().archiveWorkRunning());
        // The next file loads at once, by the mouse or the arrow keys.
        if (keyboard)
            QTest::keyClick(mainwindow::fileList(), Qt::Key_Up);
        else
            ClickOnly(QStringLiteral("B.z64"));
        QVERIFY(!uitest::Main().archiveWorkRunning());
        QCOMPARE(mainwindow::fileList()->SelectedName(), QStringLiteral("B.z64"));
        QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("PLAIN B             "));
    }
    // So does another directory.
    ClickOnly(QStringLiteral("big.7z"));
    uitest::Main().browseDirectory(QDir::tempPath().toStdString());
    QVERIFY(!uitest::Main().archiveWorkRunning());
    // And the readings dropped never show.
    QTest::qWait(static_cast<int>(selectionMs_));
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("B.z64"));
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("B.z64"));
    QCOMPARE(mainwindow::progressBar()->Note(), QString());
    QCOMPARE(boxes.Count(), 0);
}

void ArchiveWorkTest::escapeStopsAConversionAndASearchWritingNothing()
{
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("big.7z"));
    const QString earlier = testkit::WriteFile(dir_, QStringLiteral("earlier.txt"), "earlier");
    const QStringList files = Files(dir_);
    ProgressBar* bar = mainwindow::progressBar();
    bar->SetMaximum(1000);
    bar->SetPosition(250);
    ModalCatcher boxes;

    // Convert, stopped while it writes the image: the pair swap replaces
    // an existing output without asking, and here it replaces nothing.
    mainwindow::outputPathEdit()->setText(earlier);
    ClickOnly(mainwindow::convertButton(), mainwindow::converterPage());
    QVERIFY(Until(Writing));
    PressEscape();
    uitest::WaitForArchiveWork();
    QCOMPARE(bar->Note(), QStringLiteral("Conversion cancelled; nothing was written."));
    QCOMPARE(bar->Maximum(), 1000u);
    QCOMPARE(bar->Position(), 250u);

    // Search with an export of that name, stopped while it lists the archive.
    mainwindow::exportPathEdit()->setText(QStringLiteral("earlier.txt"));
    ClickOnly(mainwindow::searchButton(), mainwindow::stringParserPage());
    QVERIFY(Until([this] { return Reading(dir_); }));
    PressEscape();
    uitest::WaitForArchiveWork();
    QCOMPARE(bar->Note(), QStringLiteral("Search cancelled; no export was written."));

    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(testkit::ReadFile(earlier), std::string("earlier"));
    QCOMPARE(Files(dir_), files);
    QFile::remove(earlier);
}

void ArchiveWorkTest::clicksMeanwhileAreTakenAfterTheWork()
{
    // Convert, then Search while it runs, then the file list: each waits
    // for the work before it, as events waited for a handler.
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("big.7z"));
    const QString output = dir_.filePath(QStringLiteral("game.i64"));
    mainwindow::outputPathEdit()->setText(output);
    mainwindow::exportPathEdit()->setText(QStringLiteral("found.txt"));
    ModalCatcher boxes;
    ClickOnly(mainwindow::convertButton(), mainwindow::converterPage());
    QVERIFY(uitest::Main().archiveWorkRunning());
    ClickOnly(mainwindow::searchButton(), mainwindow::stringParserPage());
    ClickOnly(QStringLiteral("A.z64"));
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("big.7z \u00BB game.z64"));
    uitest::WaitForArchiveWork();
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(Md5(testkit::ReadFile(output)), Md5(Text(testbytes::InOrder(testarchive::Bytes(game_.begin(), game_.end()),
                                                                         core::ByteOrder::ByteSwapped))));
    QVERIFY(testkit::ReadFile(dir_.filePath(QStringLiteral("found.txt"))).find("32 : ARCHIVED GAME")
            != std::string::npos);
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("A.z64"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("PLAIN A             "));
    QFile::remove(output);
    QFile::remove(dir_.filePath(QStringLiteral("found.txt")));
}

void ArchiveWorkTest::theCartridgeWindowsHashesGiveWayToTheNextSelection()
{
    // Hashing the archive's image unpacks the 12 MiB before it first; the
    // next selection's hashes do not wait for that.
    uitest::Cartridge().showWindow();
    QElapsedTimer clock;
    clock.start();
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("big.7z"));
    clock.restart();
    QVERIFY(Until([] { return cartridgewindow::md5()->text().size() == 32; }));
    const qint64 archivedHashes = clock.elapsed();

    uitest::SelectWithMouse(dir_.path(), QStringLiteral("big.7z"));
    clock.restart();
    uitest::ClickEntry(QStringLiteral("B.z64"));
    QVERIFY(Until([] { return cartridgewindow::md5()->text().size() == 32; }));
    const qint64 nextHashes = clock.elapsed();
    uitest::Cartridge().hide();
    QVERIFY2(nextHashes < archivedHashes / 3,
             qPrintable(QStringLiteral("%1 ms after %2 ms").arg(nextHashes).arg(archivedHashes)));
}

QTEST_MAIN(ArchiveWorkTest)
#include "archive_work_test.moc"
