// A window test that meets a modal window nobody answers fails at once,
// naming the window, and the program goes on with its next test: the probe
// program, built as every window test is, is run and read.

#include "testkit/ProgramRun.h"

#include <QTest>

#include <algorithm>
#include <chrono>

class ModalWatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anUnansweredModalWindowFailsItsTestAtOnce();
};

void ModalWatchTest::anUnansweredModalWindowFailsItsTestAtOnce()
{
    // Blocked by its windows, it would never end: a minute is far beyond
    // the two seconds the two windows take.
    testkit::RunOptions options;
    options.environment = {"QT_QPA_PLATFORM=offscreen"};
    options.timeout = std::chrono::minutes(1);
    const testkit::ProgramRun probe = testkit::RunProgram({CARTWERK_MODAL_WATCH_PROBE}, options);
    const QString report = QString::fromStdString(probe.out + probe.err);
    QVERIFY2(probe.status != -1, qPrintable(report));
    QVERIFY2(probe.ms < 20'000, qPrintable(QString::number(probe.ms)));

    const struct {
        const char* line;  // the start of a line of the report
        const char* names; // what else that line says, if anything
    } expected[] = {
        {"FAIL!  : ModalWatchProbe::aMessageBoxNobodyAnswers() An unexpected modal window",
         "\"Probe Box\" (QMessageBox): \"Nobody answers this box.\" \"Its details.\""},
        {"FAIL!  : ModalWatchProbe::aDialogNobodyAnswers() An unexpected modal window",
         "\"Probe Dialog\" (QDialog): \"Nobody answers this dialog.\""},
        {"PASS   : ModalWatchProbe::aBoxTheTestAnswersPasses()", nullptr},
        {"PASS   : ModalWatchProbe::theNextTestRuns()", nullptr},
        {"Totals: 4 passed, 2 failed", nullptr},
    };
    const QStringList lines = report.split(QLatin1Char('\n'));
    for (const auto& row : expected) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&row](const QString& l) { return l.startsWith(QLatin1String(row.line)); });
        QVERIFY2(line != lines.end(),
                 qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(QLatin1String(row.line), report)));
        if (row.names)
            QVERIFY2(line->contains(QString::fromUtf8(row.names)), qPrintable(*line));
    }
    QCOMPARE(probe.status, 2); // QtTest's count of failed tests
}

QTEST_GUILESS_MAIN(ModalWatchTest)
#include "modal_watch_test.moc"
