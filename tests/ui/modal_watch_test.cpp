// A window test that meets a modal window nobody answers fails at once,
// naming the window, and the program goes on with its next test: the probe
// program, built as every window test is, is run and read.

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <algorithm>

class ModalWatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anUnansweredModalWindowFailsItsTestAtOnce();
};

void ModalWatchTest::anUnansweredModalWindowFailsItsTestAtOnce()
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer took;
    took.start();
    probe.start(QStringLiteral(CARTWERK_MODAL_WATCH_PROBE), {});
    // Blocked by its windows, it would never end: a minute is far beyond
    // the two seconds the two windows take.
    const bool ended = probe.waitForFinished(60'000);
    if (!ended) {
        probe.kill();
        probe.waitForFinished();
    }
    const QString report = QString::fromUtf8(probe.readAll());
    QVERIFY2(ended, qPrintable(report));
    QVERIFY2(took.elapsed() < 20'000, qPrintable(QString::number(took.elapsed())));

    const struct {
        const char* line; // the start of a line of the report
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
        const auto line = std::find_if(lines.begin(), lines.end(), [&row](const QString& l) {
            return l.startsWith(QLatin1String(row.line));
        });
        QVERIFY2(line != lines.end(), qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(QLatin1String(row.line), report)));
        if (row.names)
            QVERIFY2(line->contains(QString::fromUtf8(row.names)), qPrintable(*line));
    }
    QCOMPARE(probe.exitCode(), 2); // QtTest's count of failed tests
}

QTEST_GUILESS_MAIN(ModalWatchTest)
#include "modal_watch_test.moc"
