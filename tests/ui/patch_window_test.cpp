// The Patch window on Qt's offscreen platform: Tool > Patch... (Ctrl+F6)
// opens it for the selected image; Apply writes the output off the window's
// thread with a line per patch; a failure is a sentence in the window and
// writes nothing; an existing output goes only on Replace; Make writes a
// patch that applies; drops fill the list and the fields; nothing is
// clipped at any desktop font.

#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"

#include "core/patch/BpsWriter.h"
#include "core/patch/SimpleWriters.h"
#include "testkit/CartridgeBytes.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/PatchWindow.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

using testbytes::Bytes;

// Drives the program's one patch window through its named controls and judges it by its result
// lines and by the bytes it leaves on disk. Images and patches are built in memory from Original()
// and Hack(), written to a temporary folder shared by the tests, and given to the window by call,
// by field or by drop. Runs end with the Finished signal, so a test must listen before it clicks
// and may read results or files only afterwards. The program starts once for the whole class;
// init() empties the window between tests.
PatchWindow& Window() { return uitest::Patch(); }

// Callers use the result at once without a null check, so both the name and the control type have
// to match what the window holds.
template <typename Control>
Control* Find(const char* name)
{
    return testkit::FindControl<Control>(Window(), name);
}

// Empty lines are dropped, so an empty view gives an empty list and a closing newline does not add
// to the count the tests compare.
QStringList Results()
{
    return Find<QPlainTextEdit>("resultView")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Built from the iterators and not from a C string, so that zero bytes inside an image do not cut
// it short.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A 6102 image with its check code right, and a hack of it, also right.
Bytes WithCheckCode(Bytes image)
{
    const auto pair = core::ComputeCheckCode(core::CheckFamily::X102, 0x80000400, image.data(), image.size());
    // The two 32-bit halves are stored high byte first: k = 0 to 3 take the first half with shifts
    // 24, 16, 8, 0, and k = 4 starts again at 24 with the second. A first half of 0x11223344
    // becomes 11 22 33 44.
    for (int k = 0; k < 8; ++k)
        image[core::CheckCodeStart + static_cast<std::size_t>(k)] =
            static_cast<unsigned char>((k < 4 ? pair->first : pair->second) >> (24 - 8 * (k % 4)));
    return image;
}

Bytes Original() { return WithCheckCode(testbytes::Bootable6102Image("PATCH WINDOW", "NPWE")); }

Bytes Hack()
{
    // The check code is computed again after the change, so an output equal to this image is also
    // one whose code is right. The count of 6 leaves out the text's closing zero.
    Bytes image = Original();
    std::copy_n("A HACK", 6, image.begin() + 0x20000);
    return WithCheckCode(image);
}

// Runs the click and waits for the run it starts to end; false when it
// never ended (or never started).
bool RunToTheEnd(const std::function<void()>& click)
{
    // The spy has to exist before the click, since a run may end while the click is still being
    // handled. For the same reason the count is read first: wait() sees only signals that come
    // after it is called.
    QSignalSpy finished(&Window(), &PatchWindow::Finished);
    click();
    return finished.count() > 0 || finished.wait(30000);
}

// Answers the question about an existing output with the named button, when
// it comes; what it asked.
class QuestionAnswer : public QObject {
public:
    explicit QuestionAnswer(QString button) : button_(std::move(button))
    {
        // The question holds up the click that raised it, so the answer has to come from a timer
        // that fires inside the box's own event loop. The object must therefore be made before the
        // click. Modal windows with another object name are left alone.
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QStringLiteral("ReplaceQuestion"))
                return;
            // Read before the button is pressed, as the box may be gone afterwards; it stays empty
            // when no question came.
            asked_ = box->text();
            for (QAbstractButton* b : box->buttons()) {
                // Button texts can carry a shortcut mark: "&Replace" is compared as "Replace". The
                // mark is taken from a copy, so the button keeps it.
                if (b->text().remove(QLatin1Char('&')) == button_) {
                    b->click();
                    return;
                }
            }
        });
        timer_.start(5);
    }
    const QString& Asked() const { return asked_; }

private:
    QString button_;
    QString asked_;
    QTimer timer_;
};

// Sends the enter and the drop straight to the target, with no real drag. Both events only point
// to the data, which is fine on the stack because sendEvent() returns after the event is handled.
// Copy and move are both offered, so the last check shows that the target itself settled on copy.
void Drop(QWidget* target, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(drop.dropAction(), Qt::CopyAction); // never a move: a file manager would delete the file
}

} // namespace

class PatchWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(uitest::StartProgramShown()); }
    void cleanupTestCase() { uitest::StopProgram(); }
    void init();

    void toolPatchOpensItForTheSelectedImage();
    void applyWritesALinePerPatchOffTheWindowsThread();
    void aFailureIsASentenceAndWritesNothing();
    void anExistingOutputGoesOnlyOnReplace();
    void makeWritesAPatchThatApplies();
    void dropsFillTheListAndTheFields();
    void nothingIsClipped_data() { uitest::FontRows(); }
    void nothingIsClipped();

private:
    // Lives as long as the test object, so files of earlier tests are still there. Each test uses
    // file names of its own; an output name already taken would bring up the replace question and
    // hold the run.
    QTemporaryDir dir_;
};

// QtTest calls this before every test function and every data row. The window outlives each test,
// so a list, a path or a byte order left behind would change the names and results the next one
// expects.
void PatchWindowTest::init()
{
    Window().hide();
    Find<QListWidget>("patchList")->clear();
    for (const char* field : {"imageField", "outputField", "originalField", "modifiedField", "patchFileField"})
        Find<QLineEdit>(field)->clear();
    Find<QComboBox>("writeAsBox")->setCurrentIndex(0);
}

void PatchWindowTest::toolPatchOpensItForTheSelectedImage()
{
    testkit::WriteFile(dir_, QStringLiteral("selected.v64"),
                       Text(testbytes::InOrder(Original(), core::ByteOrder::ByteSwapped)));
    // The selection has to be made before the action is triggered, because the window takes its
    // image from it.
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("selected.v64"));
    auto* action = testkit::FindControl<QAction>(uitest::Main(), "patchAction");
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+F6")));
    QVERIFY(mainwindow::toolMenu()->actions().contains(action));
    action->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    QCOMPARE(Find<QLineEdit>("imageField")->text(), dir_.filePath(QStringLiteral("selected.v64")));
    QCOMPARE(Find<QLineEdit>("originalField")->text(), dir_.filePath(QStringLiteral("selected.v64")));
    QVERIFY(!Find<QPushButton>("applyButton")->isEnabled()); // no patch yet
}

void PatchWindowTest::applyWritesALinePerPatchOffTheWindowsThread()
{
    // A 16 MiB image (as far as IPS reaches), so that the run takes a while.
    Bytes big = Original();
    // 16 << 20 is 16,777,216 bytes, the size the last result line must give; IPS offsets have 24
    // bits and end at 0xFFFFFF.
    big.resize(16u << 20, 0xFF);
    Bytes hacked = big;
    std::copy_n("A HACK", 6, hacked.begin() + 0xC00000);
    // The patches form a chain: the first turns big into hacked, the second hacked into again, so
    // they must be added in that order. The single flipped bit is what makes the check code wrong
    // at the end.
    Bytes again = hacked;
    again[0x10000] ^= 1;
    // Stored little-endian while both patches are made from big-endian bytes, so the run has to
    // reorder the image before the first patch can match.
    const QString image = testkit::WriteFile(dir_, QStringLiteral("big.n64"),
                                             Text(testbytes::InOrder(big, core::ByteOrder::LittleEndian)));
    const QString first = testkit::WriteFile(dir_, QStringLiteral("first.bps"), Text(core::MakeBpsPatch(big, hacked)));
    const QString second =
        testkit::WriteFile(dir_, QStringLiteral("second.ips"), Text(core::MakeIpsPatch(hacked, again, "x")));
    Window().ShowFor(core::FileLocation(PathFromQt(image)));
    Window().AddPatches({first, second});
    // The suggested name joins the last patch's base name to the image's extension; choosing
    // big-endian below turns .n64 into .z64.
    QCOMPARE(Find<QLineEdit>("outputField")->text(), dir_.filePath(QStringLiteral("second.n64")));
    Find<QComboBox>("writeAsBox")->setCurrentIndex(1); // big-endian
    QCOMPARE(Find<QLineEdit>("outputField")->text(), dir_.filePath(QStringLiteral("second.z64")));

    QSignalSpy finished(&Window(), &PatchWindow::Finished);
    // A fast run may already be over when the click returns, so the checks that follow accept
    // either a busy window or one Finished signal.
    Find<QPushButton>("applyButton")->click();
    // The click returned while the work goes on elsewhere.
    QVERIFY(Window().Busy() || finished.count() == 1);
    QVERIFY(!Find<QPushButton>("applyButton")->isEnabled() || finished.count() == 1);
    QVERIFY(finished.count() == 1 || finished.wait(30000));
    const QStringList lines = Results();
    // One line for each of the two patches, one about the check code and one for the file written.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].startsWith(QStringLiteral("first.bps: BPS, source matched as big-endian, CRC-32 ")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("second.ips: IPS, applied to the big-endian form")),
             qPrintable(lines[1]));
    // The IPS patch, last, checks nothing of what it made: its wrong code stays.
    QVERIFY2(lines[2].startsWith(QStringLiteral("The check code is wrong; the patch checks nothing")),
             qPrintable(lines[2]));
    QCOMPARE(
        lines[3],
        QStringLiteral("Wrote %1: big-endian, 16,777,216 bytes.").arg(dir_.filePath(QStringLiteral("second.z64"))));
    QCOMPARE(testkit::ReadFile(dir_.filePath(QStringLiteral("second.z64"))), Text(again));
    QCOMPARE(Find<QProgressBar>("progressBar")->value(), Find<QProgressBar>("progressBar")->maximum());
    QVERIFY(Find<QPushButton>("applyButton")->isEnabled());
}

void PatchWindowTest::aFailureIsASentenceAndWritesNothing()
{
    // Set up before the first click so that it counts a box from either run; the count must still
    // be 0 at the end.
    ModalCatcher boxes;
    const QString image = testkit::WriteFile(dir_, QStringLiteral("fail.z64"), Text(Original()));
    std::string damaged = Text(core::MakeBpsPatch(Original(), Hack()));
    // One bit flipped in the middle leaves the CRC-32 stored at the patch's end as it was, so the
    // two no longer agree.
    damaged[damaged.size() / 2] ^= 1;
    const QString patch = testkit::WriteFile(dir_, QStringLiteral("damaged.bps"), damaged);
    // This patch is whole, but its source differs from the image by one bit, so it is refused for
    // the image's CRC-32 and not for its own.
    Bytes other = Original();
    other[0x5000] ^= 1;
    const QString misfit =
        testkit::WriteFile(dir_, QStringLiteral("misfit.bps"), Text(core::MakeBpsPatch(other, Hack())));
    Window().ShowFor(core::FileLocation(PathFromQt(image)));
    Window().AddPatches({patch});
    QVERIFY(RunToTheEnd([] { Find<QPushButton>("applyButton")->click(); }));
    QCOMPARE(Results(),
             QStringList{QStringLiteral("damaged.bps: The patch is damaged: its own CRC-32 does not match its "
                                        "bytes. Nothing was written.")});
    QCOMPARE(Find<QLabel>("progressLabel")->text(), QStringLiteral("Nothing was written."));
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("damaged.z64"))));

    // AddPatches() adds to the list, so the damaged patch would otherwise still come first and
    // fail again. The output is emptied too, so that no name from the first run stays.
    Find<QListWidget>("patchList")->clear();
    Find<QLineEdit>("outputField")->clear();
    Window().AddPatches({misfit});
    QVERIFY(RunToTheEnd([] { Find<QPushButton>("applyButton")->click(); }));
    QCOMPARE(Results().size(), 1);
    QVERIFY2(Results()[0].startsWith(QStringLiteral("misfit.bps: This patch is for an image with CRC-32 ")),
             qPrintable(Results()[0]));
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("misfit.z64"))));
    QCOMPARE(boxes.Count(), 0); // in the window, not in a box
}

void PatchWindowTest::anExistingOutputGoesOnlyOnReplace()
{
    const QString image = testkit::WriteFile(dir_, QStringLiteral("keep.z64"), Text(Original()));
    const QString patch =
        testkit::WriteFile(dir_, QStringLiteral("keep.bps"), Text(core::MakeBpsPatch(Original(), Hack())));
    const QString output = testkit::WriteFile(dir_, QStringLiteral("existing.z64"), "earlier");
    Window().ShowFor(core::FileLocation(PathFromQt(image)));
    Window().AddPatches({patch});
    // Set after the patch is added, since adding one fills this field with a suggestion.
    Find<QLineEdit>("outputField")->setText(output);
    {
        // The inner block ends this object and its timer before the second click; otherwise it
        // could press Cancel on the question meant for Replace.
        QuestionAnswer cancel(QStringLiteral("Cancel"));
        QSignalSpy finished(&Window(), &PatchWindow::Finished);
        Find<QPushButton>("applyButton")->click();
        QVERIFY2(cancel.Asked().contains(output), qPrintable(cancel.Asked()));
        QVERIFY(!Window().Busy());
        // Waiting in vain for 200 ms shows that Cancel started no run at all, not merely that the
        // file was still untouched at that moment.
        QVERIFY(!finished.wait(200));
        QCOMPARE(testkit::ReadFile(output), std::string("earlier"));
    }
    QuestionAnswer replace(QStringLiteral("Replace"));
    QVERIFY(RunToTheEnd([] { Find<QPushButton>("applyButton")->click(); }));
    QCOMPARE(testkit::ReadFile(output), Text(Hack()));
}

void PatchWindowTest::makeWritesAPatchThatApplies()
{
    // The original is byte-swapped and the modified image big-endian, so the patch is right only
    // if both are brought to one order before they are compared.
    const QString original = testkit::WriteFile(dir_, QStringLiteral("make-original.v64"),
                                                Text(testbytes::InOrder(Original(), core::ByteOrder::ByteSwapped)));
    const QString modified = testkit::WriteFile(dir_, QStringLiteral("Make (Hack).z64"), Text(Hack()));
    Window().ShowFor({});
    Find<QLineEdit>("originalField")->setText(original);
    Find<QLineEdit>("modifiedField")->setText(modified);
    // The patch file's name follows the modified image and the chosen format: "Make (Hack).z64"
    // with UPS gives "Make (Hack).ups".
    Find<QComboBox>("formatBox")->setCurrentIndex(1); // UPS
    QCOMPARE(Find<QLineEdit>("patchFileField")->text(), dir_.filePath(QStringLiteral("Make (Hack).ups")));
    QVERIFY(RunToTheEnd([] { Find<QPushButton>("makeButton")->click(); }));
    QCOMPARE(Results().size(), 1);
    QVERIFY2(Results()[0].startsWith(
                 QStringLiteral("Wrote %1: UPS, ").arg(dir_.filePath(QStringLiteral("Make (Hack).ups")))),
             qPrintable(Results()[0]));
    // And it applies back to the original.
    Window().ShowFor(core::FileLocation(PathFromQt(original)));
    Window().AddPatches({dir_.filePath(QStringLiteral("Make (Hack).ups"))});
    // init() left the byte order at its first choice, which keeps the image's own, so the expected
    // bytes are the hack in byte-swapped form.
    Find<QLineEdit>("outputField")->setText(dir_.filePath(QStringLiteral("made.v64")));
    QVERIFY(RunToTheEnd([] { Find<QPushButton>("applyButton")->click(); }));
    QCOMPARE(testkit::ReadFile(dir_.filePath(QStringLiteral("made.v64"))),
             Text(testbytes::InOrder(Hack(), core::ByteOrder::ByteSwapped)));
}

void PatchWindowTest::dropsFillTheListAndTheFields()
{
    const QString image = testkit::WriteFile(dir_, QStringLiteral("dropped.z64"), Text(Original()));
    // The shortest IPS file: the header and the end mark with no record between. It is enough
    // here, as nothing is applied.
    const QString a = testkit::WriteFile(dir_, QStringLiteral("a.ips"), "PATCHEOF");
    const QString b = testkit::WriteFile(dir_, QStringLiteral("b.ips"), "PATCHEOF");
    Window().ShowFor({});
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    // A list is a scroll area, which takes its drops on the viewport and not on the outer widget.
    Drop(Find<QListWidget>("patchList")->viewport(), {a, b});
    QCOMPARE(Find<QListWidget>("patchList")->count(), 2);
    QCOMPARE(Find<QListWidget>("patchList")->item(1)->text(), QStringLiteral("b.ips"));
    QCOMPARE(Find<QListWidget>("patchList")->item(1)->toolTip(), b);
    Drop(Find<QLineEdit>("imageField"), {image});
    QCOMPARE(Find<QLineEdit>("imageField")->text(), image);
    QCOMPARE(Find<QLineEdit>("outputField")->text(), dir_.filePath(QStringLiteral("b.z64")));
    Drop(Find<QLineEdit>("modifiedField"), {image});
    QCOMPARE(Find<QLineEdit>("modifiedField")->text(), image);
    // This patch is in the list already and is still added, so the count goes from 2 to 3:
    // duplicates are kept.
    Drop(&Window(), {a}); // anywhere else: one more patch
    QCOMPARE(Find<QListWidget>("patchList")->count(), 3);
}

// Runs once for each font row from nothingIsClipped_data(). The faults are joined one to a line,
// so a failure prints all that were found for that font.
void PatchWindowTest::nothingIsClipped()
{
    Window().ShowFor({});
    const uitest::RowFont font;
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    const QStringList faults = uitest::LayoutFaults(Window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Makes a full QApplication, which widgets need, and runs the private slots in the order they are
// declared. The moc file is included after it because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(PatchWindowTest)

#include "patch_window_test.moc"
