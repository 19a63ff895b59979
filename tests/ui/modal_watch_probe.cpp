// A window test program that meets modal windows nobody answers. Not a
// test of its own: modal_watch_test runs it and reads what it reports.

#include "support/ModalCatcher.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>

class ModalWatchProbe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMessageBoxNobodyAnswers()
    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Probe Box"), QStringLiteral("Nobody answers this box."),
                        QMessageBox::Ok);
        box.setInformativeText(QStringLiteral("Its details."));
        box.exec();
    }

    void aDialogNobodyAnswers()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Probe Dialog"));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Nobody answers this dialog."), &dialog));
        dialog.exec();
    }

    // A box the test expects and answers is none of the watch's business.
    void aBoxTheTestAnswersPasses()
    {
        ModalCatcher boxes;
        QMessageBox box(QMessageBox::Information, QStringLiteral("Expected"), QStringLiteral("Answered."),
                        QMessageBox::Ok);
        box.exec();
        QCOMPARE(boxes.Count(), 1);
    }

    void theNextTestRuns() {}
};

QTEST_MAIN(ModalWatchProbe)
#include "modal_watch_probe.moc"
