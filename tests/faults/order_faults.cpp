// The fault suite's cases for the byte-order conversions, in the window and
// through the command line: an image whose length ends in a last pair past
// its last whole word, an output that is the image itself, and an existing
// file the user keeps under the output's name. Each checks every byte, the
// mode and the times of the user's files besides what was asked for.

#include "FileSnapshot.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"
#include "../cli/CliRun.h"
#include "../common/StandardTools.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>

using clitest::RunCli;
using testkit::WriteFile;

namespace {

// A real test program's length: a whole pair past the last whole word.
constexpr std::size_t OddLength = 3'356'162;

// A bootable image of that length whose last bytes all differ, so that the
// place of each shows.
std::string BigEndianImage(std::size_t length)
{
    std::string image = clitest::Image(core::ByteOrder::BigEndian, true, length);
    image.replace(length - 3, 3, "END");
    return image;
}

// When a file's bytes and its inode last changed, to the nanosecond.
struct Times {
    long long modified = 0, changed = 0;
    bool operator==(const Times&) const = default;
};

Times TimesOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec};
}

// Convert in the window: "Write as" at the row, the output typed.
void ConvertInTheWindow(int row, const QString& output)
{
    mainwindow::pages()->setCurrentWidget(mainwindow::converterPage());
    mainwindow::writeAsCombo()->setCurrentIndex(row);
    mainwindow::outputPathEdit()->setText(output);
    QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
}

} // namespace

class OrderFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(uitest::StartProgramShown()); }
    void cleanupTestCase() { uitest::StopProgram(); }
    void cleanup() { mainwindow::writeAsCombo()->setCurrentIndex(0); }

    void order01_anOddLengthByteSwappedCopyIsWhatDdConvSwabWrites();
    void order02_anImageConvertedOntoItselfIsNotTouched();
    void order03_cancelOnTheReplaceQuestionKeepsTheFile();
};

// The window and the command write the .v64 of an image of odd length byte
// for byte as dd conv=swab does, and a .v64 that dd wrote converts back to
// the image; the inputs keep every byte, and nothing else appears.
void OrderFaults::order01_anOddLengthByteSwappedCopyIsWhatDdConvSwabWrites()
{
    QTemporaryDir dir;
    const std::string big = BigEndianImage(OddLength);
    const QString z64 = WriteFile(dir, QStringLiteral("GAME.z64"), big);
    QTemporaryDir tools;
    const std::string swab = tools.filePath(QStringLiteral("dd.v64")).toStdString();
    QVERIFY(standardtools::DdConvSwab(z64.toStdString(), swab));
    const QString theirs =
        WriteFile(dir, QStringLiteral("THEIRS.v64"), testkit::ReadFile(QString::fromStdString(swab)));
    const FileSnapshot before(dir.path().toStdString());

    ModalCatcher boxes;
    uitest::SelectWithMouse(dir.path(), QStringLiteral("GAME.z64"));
    ConvertInTheWindow(2, dir.filePath(QStringLiteral("GAME.v64")));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("THEIRS.v64"));
    ConvertInTheWindow(1, dir.filePath(QStringLiteral("THEIRS.z64")));
    QCOMPARE(boxes.Count(), 0);
    const clitest::Run run = RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"),
                                     QStringLiteral("-o"), dir.filePath(QStringLiteral("cli.v64")), z64});
    QCOMPARE(run.status, 0);

    QVERIFY(testkit::ReadFile(dir.filePath(QStringLiteral("GAME.v64")))
            == testkit::ReadFile(QString::fromStdString(swab)));
    QVERIFY(testkit::ReadFile(dir.filePath(QStringLiteral("cli.v64")))
            == testkit::ReadFile(QString::fromStdString(swab)));
    QVERIFY(testkit::ReadFile(dir.filePath(QStringLiteral("THEIRS.z64"))) == big);
    QCOMPARE(before.DifferencesNow({"GAME.v64", "THEIRS.z64", "cli.v64"}), QString());
    Q_UNUSED(theirs);
}

// An output that is the image itself, by its name, a link, or a proposal
// that would be: the window refuses it with its reason, the command says a
// file in the order asked is that already or refuses another order; no
// byte, mode, attribute or time of the file changes, and nothing appears.
void OrderFaults::order02_anImageConvertedOntoItselfIsNotTouched()
{
    QTemporaryDir dir;
    const QString z64 = WriteFile(dir, QStringLiteral("GAME.z64"), BigEndianImage(OddLength));
    const QString bigNamedN64 = WriteFile(dir, QStringLiteral("BIG.n64"), BigEndianImage(OddLength + 1));
    QVERIFY(QFile::link(z64, dir.filePath(QStringLiteral("link.z64"))));
    ::chmod(QFile::encodeName(z64).constData(), 0640);
    ::setxattr(QFile::encodeName(z64).constData(), "user.kept", "yes", 3, 0); // where the file system has them
    const FileSnapshot before(dir.path().toStdString());
    const Times z64Times = TimesOf(z64), bigTimes = TimesOf(bigNamedN64);

    const struct {
        const char* name;
        int row;
        QString output;
    } windowCases[] = {
        {"GAME.z64", 1, z64},
        {"GAME.z64", 0, dir.filePath(QStringLiteral("link.z64"))},
        {"GAME.z64", 3, dir.filePath(QStringLiteral("link.z64"))},
        {"BIG.n64", 3, bigNamedN64},
    };
    for (const auto& c : windowCases) {
        ModalCatcher boxes;
        uitest::SelectWithMouse(dir.path(), QString::fromLatin1(c.name));
        ConvertInTheWindow(c.row, c.output);
        QCOMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.FirstText().startsWith(QStringLiteral("The output is the image itself; choose another name.")),
                 qPrintable(boxes.FirstText()));
    }
    const clitest::Run already = RunCli(
        {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("z64"), QStringLiteral("--force"), z64});
    QCOMPARE(already.status, 0);
    QCOMPARE(already.out, z64.toUtf8() + ": big-endian (.z64) already; nothing written.\n");
    const clitest::Run refused = RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("n64"),
                                         QStringLiteral("--force"), bigNamedN64});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.err, "cartwerk-cli: " + bigNamedN64.toUtf8()
                              + ": The output is the image itself; choose another name (give -o).\n");

    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(TimesOf(z64) == z64Times);
    QVERIFY(TimesOf(bigNamedN64) == bigTimes);
}

// A byte order written onto another file the user keeps asks first; Cancel
// leaves that file as it was, byte for byte, with its mode, attributes and
// times, and no partial or hidden file beside it, for each of the three.
void OrderFaults::order03_cancelOnTheReplaceQuestionKeepsTheFile()
{
    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("GAME.v64"),
              testbytes::InOrder(BigEndianImage(OddLength), core::ByteOrder::ByteSwapped));
    const QString kept = WriteFile(dir, QStringLiteral("KEPT.z64"), BigEndianImage(OddLength + 2));
    ::chmod(QFile::encodeName(kept).constData(), 0640);
    ::setxattr(QFile::encodeName(kept).constData(), "user.kept", "yes", 3, 0);
    const FileSnapshot before(dir.path().toStdString());
    const Times keptTimes = TimesOf(kept);

    uitest::SelectWithMouse(dir.path(), QStringLiteral("GAME.v64"));
    for (const int row : {1, 2, 3}) {
        ModalCatcher boxes(QStringLiteral("Cancel"));
        ConvertInTheWindow(row, kept);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.FirstText(), QStringLiteral("Replace %1?").arg(kept));
    }
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(TimesOf(kept) == keptTimes);
}

QTEST_MAIN(OrderFaults)
#include "order_faults.moc"
