// The fault suite's cases for Change, which writes only into the file
// whose header it showed: not over another program's edit, not into a file
// that shrank or was replaced by a rename since its load, and nothing after
// a load that failed.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../common/LockHolder.h"
#include "../common/TestBytes.h"
#include "testkit/FileBytes.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace faulttest;

class ChangeFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 4: two programs changing one image.
    void fault04_changeOverAnotherProgramsEditIsRefused();
    // 11: failures say so.
    void fault11_aFileThatShrankAfterItsLoadIsNotChanged();
    // 12: Change after a load that failed.
    void fault12_changeAfterALoadRefusedByALockWritesNothing();
    // 18: an image replaced by rename since its load.
    void fault18_changeIntoAnImageReplacedSinceItsLoadIsRefused();
};

void ChangeFaults::fault04_changeOverAnotherProgramsEditIsRefused()
{
    QTemporaryDir dir;
    const std::string game = WriteImageFile(dir, "game.v64", "OLD NAME", "ON", 'E', 3);
    Select(dir, QStringLiteral("game.v64"));

    // A second program loads the same image and changes its name.
    QCOMPARE(
        RunSecondProgram({QStringLiteral("change-name"), QString::fromStdString(game), QStringLiteral("THEIR NAME")}),
        0);
    const std::string theirs = testkit::ReadFile(game);

    // This one changes only the ID: its fields still show the old name, so
    // writing them would undo the other change. It refuses and loads again.
    Field("cartIdEdit")->setText(QStringLiteral("MY"));
    ModalCatcher boxes;
    Click("writeHeaderButton");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("changed since it was loaded")),
             qPrintable(FirstBoxText(boxes)));
    QVERIFY(FirstBoxText(boxes).contains(QString::fromStdString(game)));
    QVERIFY(testkit::ReadFile(game) == theirs);
    QCOMPARE(Shown("moduleNameEdit").trimmed(), QStringLiteral("THEIR NAME"));

    // Now the ID change keeps their name.
    Field("cartIdEdit")->setText(QStringLiteral("MY"));
    Click("writeHeaderButton");
    QCOMPARE(boxes.Count(), 1);
    const std::string now = testkit::ReadFile(game);
    QCOMPARE(now.substr(0x20, 10), std::string("HTIE RANEM"));
    QCOMPARE(now.substr(0x3C, 2), std::string("YM"));
    QVERIFY(now.substr(0x40) == theirs.substr(0x40));

    // An edit by any other program between load and Change, the same way.
    std::string edited = now;
    edited[0x21] = 'X';
    QVERIFY(testkit::TryWriteFile(game, edited));
    Field("moduleNameEdit")->setText(QStringLiteral("MINE"));
    Click("writeHeaderButton");
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY(testkit::ReadFile(game) == edited);
}

void ChangeFaults::fault11_aFileThatShrankAfterItsLoadIsNotChanged()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "SHRINK.V64", "SHRINKS", "SH");
    Select(dir, QStringLiteral("SHRINK.V64"));
    QCOMPARE(::truncate(path.c_str(), EightMiB - 1000), 0);
    const FileSnapshot before(Bytes(dir.path()));
    Field("moduleNameEdit")->setText(QStringLiteral("CHANGED"));
    ModalCatcher boxes;
    Click("writeHeaderButton");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("no 8 MiB or 16 MiB image; nothing was written")),
             qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());
}

void ChangeFaults::fault12_changeAfterALoadRefusedByALockWritesNothing()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "LOCKED.V64", "KEEP ME", "KM");
    const FileSnapshot before(Bytes(dir.path()));
    ModalCatcher boxes;
    {
        const testlocks::LockHolder other(path, testlocks::LockKind::OpenFileDescription);
        QVERIFY(other.Held());
        Select(dir, QStringLiteral("LOCKED.V64"));
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY(FirstBoxText(boxes).startsWith(QStringLiteral("Sharing violation")));
    }
    Click("writeHeaderButton"); // the lock is gone, but the header was never shown
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY2(boxes.Boxes().at(1).text.contains(QStringLiteral("was not loaded; nothing was written")),
             qPrintable(boxes.Boxes().at(1).text));
    QCOMPARE(before.DifferencesNow(), QString());
}

void ChangeFaults::fault18_changeIntoAnImageReplacedSinceItsLoadIsRefused()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "GAME.V64", "SAVED BY RENAME", "SR");
    Select(dir, QStringLiteral("GAME.V64"));
    // Another program saves its own version as programs do: a new file, of
    // the same size and header, renamed over the old one.
    std::string theirs = testkit::ReadFile(path);
    theirs.replace(0x1000, 0x1000, testbytes::RandomBytes(0x1000, 18));
    QVERIFY(testkit::TryWriteFile(path + ".new", theirs));
    QCOMPARE(std::rename((path + ".new").c_str(), path.c_str()), 0);
    const FileSnapshot before(Bytes(dir.path()));

    Field("moduleNameEdit")->setText(QStringLiteral("MINE"));
    ModalCatcher boxes;
    Click("writeHeaderButton");
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("changed since it was loaded")),
             qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());

    // Loaded again, the next Change writes into their file and keeps its bytes.
    Field("moduleNameEdit")->setText(QStringLiteral("MINE"));
    Click("writeHeaderButton");
    QCOMPARE(boxes.Count(), 1);
    const std::string now = testkit::ReadFile(path);
    QCOMPARE(now.substr(0x20, 4), std::string("IMEN"));
    QVERIFY(now.substr(0x40) == theirs.substr(0x40));
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<ChangeFaults>(argc, argv, faulttest::SecondProgram);
}

#include "change_faults.moc"
