// The start of the program with a damaged database in the user's folder:
// the damage is told, and the keys typed right after the start reach the
// main window all the same.

#include "support/Controls.h"
#include "support/UiTestApp.h"
#include "support/UrlRecorder.h"

#include "core/database/DatabaseFiles.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/MainWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// The box that names the database files left out; null while none is shown.
QMessageBox* DatabaseReport()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box && box->objectName() == QStringLiteral("DatabaseReport") && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

class StartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void aDamagedDatabaseIsToldWithoutTakingTheKeys();

private:
    QString damaged_;
};

void StartTest::initTestCase()
{
    const QString folder = PathToQt(core::UserDatabaseFolder());
    QVERIFY(QDir().mkpath(folder));
    damaged_ = folder + QStringLiteral("/broken.dat");
    QVERIFY(testkit::TryWriteFile(damaged_, "<datafile><game name=\"cut short\">"));
    QVERIFY(uitest::StartProgramShown());
}

void StartTest::cleanupTestCase() { uitest::StopProgram(); }

void StartTest::aDamagedDatabaseIsToldWithoutTakingTheKeys()
{
    // The databases load on a worker; the box comes when the load ends.
    QTRY_VERIFY_WITH_TIMEOUT(DatabaseReport(), 30000);
    QMessageBox* report = DatabaseReport();
    QCOMPARE(report->text(), QStringLiteral("A database file could not be read; it was left out:"));
    QVERIFY2(report->informativeText().startsWith(damaged_ + QStringLiteral(": ")),
             qPrintable(report->informativeText()));
    QVERIFY(!QApplication::activeModalWidget());
    // Beside the main window, where the screen has room, not over its fields.
    QVERIFY(!report->frameGeometry().intersects(uitest::Main().frameGeometry()));

    // Once the window system has shown the box, the keyboard is still the
    // main window's: Ctrl+F4, typed at whatever window is active, opens the
    // Cartridge window at once.
    QTest::qWait(100);
    QCOMPARE(QApplication::activeWindow(), &uitest::Main());
    QVERIFY(!uitest::Cartridge().isVisible());
    QTest::keyClick(QApplication::activeWindow(), Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(uitest::Cartridge().isVisible());
    // The damage is still told; the box's Databases... shows the folder.
    QCOMPARE(DatabaseReport(), report);
    QPushButton* folder = nullptr;
    for (QAbstractButton* button : report->buttons()) {
        if (button->text() == QStringLiteral("&Databases..."))
            folder = qobject_cast<QPushButton*>(button);
    }
    QVERIFY(folder);
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    folder->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(PathToQt(core::UserDatabaseFolder()))});
    QTRY_VERIFY(!DatabaseReport());
}

QTEST_MAIN(StartTest)
#include "start_test.moc"
